// The link launcher: every address reaches the desktop's registered program
// as it was given, through the desktop services.

#include "DesktopStandIn.h"
#include "LinkLauncher.h"

#include <QTest>

class LinkLauncherTest : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test function and each data row, so every check sees only its own addresses.
    void cleanup() { desktop_.received.clear(); }

    void handsOverTheExactAddress_data();
    void handsOverTheExactAddress();
    void eachAddressReachesTheDesktopOnce();

private:
    DesktopStandIn desktop_;
};

void LinkLauncherTest::handsOverTheExactAddress_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("web page") << "https://support.example.org/";
    QTest::newRow("web page with a path and a query") << "https://association.example.org/page?id=7&lang=fr";
    QTest::newRow("plain http") << "http://association.example.org/";
    QTest::newRow("e-mail") << "mailto:contact@example.org";
}

void LinkLauncherTest::handsOverTheExactAddress()
{
    QFETCH(QString, address);
    tarvel::openLink(address);
    // Exactly one address reaches the desktop, equal to the one given: a path, a query with ? and
    // &, plain http and mailto all pass through unchanged.
    QCOMPARE(desktop_.received, QStringList{address});
}

void LinkLauncherTest::eachAddressReachesTheDesktopOnce()
{
    tarvel::openLink(QStringLiteral("https://support.example.org/"));
    tarvel::openLink(QStringLiteral("mailto:contact@example.org"));

    const QStringList expected{QStringLiteral("https://support.example.org/"),
                               QStringLiteral("mailto:contact@example.org")};
    // Two calls give two entries, in call order, each once.
    QCOMPARE(desktop_.received, expected);
}

QTEST_MAIN(LinkLauncherTest)
#include "LinkLauncherTest.moc"
