// The plain message box and the error report: their caption, icon, button
// and text, centred on the screen at whatever size their text gives them.

#include "MessageBoxAnswerer.h"
#include "MessageBoxes.h"

#include <QTest>

// Each data row opens one box through either reportError or showPlainMessage. The
// MessageBoxAnswerer then reports what it saw in seen and whether a wait ran out in timedOut.
class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void boxes_data();
    void boxes();
};

void MessageBoxesTest::boxes_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("owner"); // opened over a window in a corner of the screen
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("informative"); // below the error's text
    // Thirty copies of one accented word, joined by spaces, make a text long enough to wrap. Its
    // text must still come back unchanged, accents included.
    const QString longText = QStringList(30, QStringLiteral("émolument")).join(u' ');
    QTest::newRow("short notice") << false << "OK ?" << false << "OK ?" << QString();
    QTest::newRow("long notice, wrapped") << false << longText << true << longText << QString();
    QTest::newRow("three lines") << false << "un\ndeux\ntrois" << true << "un\ndeux\ntrois" << QString();
    // An error's text gains a full stop when shown, while a notice's text is shown exactly as
    // passed, as the short notice row expects.
    QTest::newRow("error") << true << "Débordement flottant" << true << "Débordement flottant." << QString();
    // The informative text goes to the box unchanged and is checked separately from the main text.
    QTest::newRow("store error, with its file") << true << "Erreur à définition des données pour 'Left'" << true
        << "Erreur à définition des données pour 'Left'."
        << "/home/anne/.config/Tarvel/Tarvel.conf\nNo space left on device";
}

void MessageBoxesTest::boxes()
{
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(bool, owner);
    QFETCH(QString, shown);
    QFETCH(QString, informative);
    // The window always exists at 300 x 200 in the top-left corner, but it is shown and passed as
    // owner only when the row asks. Either way the box must still come out centred, so it is not
    // placed over its owner.
    QWidget window;
    window.setFixedSize(300, 200);
    window.move(0, 0);
    if (owner) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The answerer is created before the call so that it is there to see the box that call opens.
    MessageBoxAnswerer boxes;
    if (error)
        tarvel::reportError(owner ? &window : nullptr, text, informative);
    else
        tarvel::showPlainMessage(owner ? &window : nullptr, text);

    // A wait that ran out, or any count other than one box per call, fails the row before its
    // fields are read.
    QVERIFY(!boxes.timedOut);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QStringLiteral("Calcul de Droit proportionnel et des Emoluments"));
    QCOMPARE(boxes.seen[0].text, shown);
    QCOMPARE(boxes.seen[0].informativeText, informative);
    QCOMPARE(boxes.seen[0].icon, error ? QMessageBox::Critical : QMessageBox::NoIcon);
    // Errors and notices alike offer a single OK button.
    QCOMPARE(boxes.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY2(isCentred(boxes.seen[0].offCentre), qPrintable(describe(boxes.seen[0].offCentre)));
}

QTEST_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"
