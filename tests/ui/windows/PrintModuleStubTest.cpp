// The print module on a system whose Qt Print Support is broken: a library
// of that name that lacks Qt's symbols comes first on LD_LIBRARY_PATH (CTest
// sets it to the stub's folder). Printing ends in the error box that names
// the module and the unresolved symbol, and the program goes on; it must not
// load the module and then die on its first call into the library.

#include "FieldsAnswerer.h"
#include "FmereDriver.h"
#include "MessageBoxAnswerer.h"
#include "TemporaryStore.h"

#include <QDir>
#include <QTest>

class PrintModuleStubTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void brokenPrintSupportEndsInTheErrorBox();
};

void PrintModuleStubTest::initTestCase()
{
    const QString stubFolder = qEnvironmentVariable("TARVEL_TEST_STUB_DIR");
    if (stubFolder.isEmpty() || !qEnvironmentVariable("LD_LIBRARY_PATH").startsWith(stubFolder))
        QSKIP("run by CTest, with the stub's folder first on LD_LIBRARY_PATH");
    QVERIFY2(!qEnvironmentVariableIsEmpty("TARVEL_TEST_PRINT_MODULE_DIR"),
             "run by CTest, which names the folder of the build's print module");
    tarvel::installFontSubstitutes();
}

void PrintModuleStubTest::brokenPrintSupportEndsInTheErrorBox()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));

    FieldsAnswerer client(QStringLiteral("Client"));
    MessageBoxAnswerer boxes;
    DialogCloser closer;
    closer.leftAlone << QStringLiteral("Client");
    driver.action("Imprimer1")->trigger();

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Impossible de charger le module d'impression."));
    const QString module = QDir::toNativeSeparators(QDir::cleanPath(
        builtPrintModuleFolder() + QStringLiteral("/libtarvelprint.so")));
    QVERIFY2(boxes.seen[0].informativeText.startsWith(module + u'\n')
                 && boxes.seen[0].informativeText.contains(QStringLiteral("undefined symbol")),
             qPrintable(boxes.seen[0].informativeText));
    QVERIFY(closer.seen.isEmpty());

    // The window goes on.
    QVERIFY(driver.activate());
    driver.type(QStringLiteral("0"));
    QCOMPARE(driver.text("Res1"), QStringLiteral("  3588.00"));
}

QTEST_MAIN(PrintModuleStubTest)
#include "PrintModuleStubTest.moc"
