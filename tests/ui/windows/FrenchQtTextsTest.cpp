// Qt's own texts in French: the save dialog's buttons and captions and the
// shortcut texts of the menus, read back with Qt's French translation
// loaded; without the file the program still starts, with Qt's English.
// The suite starts without it: once installed, a translation stays for the
// rest of the run.

#include "FieldsAnswerer.h"
#include "FmereDriver.h"
#include "QtTranslation.h"
#include "TemporaryStore.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Qt's translations folder; a Windows build run under Wine reads Debian's.
QString translationsFolder()
{
#ifdef TARVEL_TEST_QT_TRANSLATIONS_DIR
    return QStringLiteral(TARVEL_TEST_QT_TRANSLATIONS_DIR);
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

QString shortcutShown(const FmereDriver &driver, const char *item)
{
    return driver.action(item)->shortcut().toString(QKeySequence::NativeText);
}

} // namespace

class FrenchQtTextsTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithoutTheTranslation();
    void qtTextsInFrench();
};

void FrenchQtTextsTest::startsWithoutTheTranslation()
{
    const QTemporaryDir empty;
    QVERIFY(!tarvel::installQtTranslation(empty.path()));
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    QCOMPARE(driver.text("Res1"), QStringLiteral("   888.00"));
    QCOMPARE(shortcutShown(driver, "CopierTotal1"), QStringLiteral("Ctrl+Shift+C"));
}

void FrenchQtTextsTest::qtTextsInFrench()
{
    QVERIFY2(tarvel::installQtTranslation(translationsFolder()), qPrintable(translationsFolder()));
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    QCOMPARE(shortcutShown(driver, "CopierTotal1"), QStringLiteral("Ctrl+Maj+C"));
    QCOMPARE(shortcutShown(driver, "CopierDetail1"), QStringLiteral("Ctrl+Maj+D"));

    // The program's save dialog as it opens, read from inside its own event loop.
    QStringList shown;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                 QFileDialog::Accept, QFileDialog::Reject})
            shown << dialog->labelText(label);
        dialog->reject();
    });
    poll.start(5);
    FieldsAnswerer client(QStringLiteral("Client")); // the décompte's dialog, which comes first
    QTimer::singleShot(10000, &driver.window(), [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    driver.action("EnregistrerPDF1")->trigger();
    QCOMPARE(shown, (QStringList{QStringLiteral("Voir dans :"), QStringLiteral("&Nom de fichier :"),
                                 QStringLiteral("Fichiers de type :"), QStringLiteral("&Enregistrer"),
                                 QStringLiteral("Annuler")}));
}

QTEST_MAIN(FrenchQtTextsTest)
#include "FrenchQtTextsTest.moc"
