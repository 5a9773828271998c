// The menu "&Décompte": the total and the detail on the clipboard, the PDF
// and the printed page, each checked against what the window shows and what
// tarvel-calc prints for the same amount and rates. The save dialog and the
// print dialog are replaced in the window's services, so that nothing waits
// for a user; the print module itself is loaded, and its dialog closed.

#include "CalcTwin.h"
#include "DecompteOutput.h"
#include "FieldsAnswerer.h"
#include "FmereDriver.h"
#include "MessageBoxAnswerer.h"
#include "PrintModuleLoader.h"
#include "PrintService.h"
#include "SettingsStore.h"
#include "TemporaryStore.h"
#include "WindowServices.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <map>
#include <csignal>
#include <sstream>
#include <string_view>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

namespace {

const QLocale french(QLocale::French, QLocale::France);

// What tarvel-calc prints for the amount, with the rates and the heading of
// the window's store, and the client given.
QString twinOutput(const TemporaryStore &store, const char *format, const QString &amount,
                   const QString &client = {}, const QString &reference = {})
{
    const std::string amountText = amount.toStdString();
    const std::string clientText = client.toStdString();
    const std::string referenceText = reference.toStdString();
    const std::vector<std::string_view> args{"--format", format, "--client", clientText, "--reference",
                                             referenceText, "--", amountText};
    std::istringstream in;
    std::ostringstream out, err;
    const int status = tarvel::runCalcTwin(args, in, out, err, *store.open());
    return status == 0 ? QString::fromStdString(out.str())
                       : QStringLiteral("<tarvel-calc status %1: %2>").arg(status).arg(QString::fromStdString(err.str()));
}

// Words between blanks of every kind: pdftotext gives the no-break spaces of
// figures as plain ones.
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return text.split(blanks, Qt::SkipEmptyParts);
}

// The words of the PDF's text in the order they were drawn.
QStringList pdfWords(const QString &fileName)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return {QStringLiteral("<pdftotext not found: scripts/install-deps.sh installs poppler-utils>")};
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName,
                              QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(process.readAllStandardError()))};
    return wordsOf(QString::fromUtf8(process.readAllStandardOutput()));
}

// Whether the file is a PDF, by its header: all a Windows build can check,
// pdftotext being a Linux program.
[[maybe_unused]] bool startsAsPdf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// Prints on a PDF printer, as the platform's print dialog would once the
// user chose "print to file".
class PdfPrinterService : public tarvel::PrintService {
public:
    explicit PdfPrinterService(QString fileName) : fileName_(std::move(fileName)) {}
    int calls = 0;
    bool print(QWidget *, const QString &documentName,
               const std::function<void(QPagedPaintDevice &printer)> &paint) override
    {
        ++calls;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName_);
        printer.setDocName(documentName);
        paint(printer);
        return true;
    }

private:
    QString fileName_;
};

// The window's services with the save dialog replaced by `chooser` where
// there is one, and the print module by `printer` where there is one.
TMere::Services withOutputs(const TemporaryStore &store, tarvel::PdfFileChooser chooser,
                            tarvel::PrintService *printer = nullptr)
{
    TMere::Services services = windowServices(store);
    if (chooser)
        services.choosePdfFile = std::move(chooser);
    if (printer)
        services.printService = [printer]() -> tarvel::PrintService & { return *printer; };
    return services;
}

// A save dialog in which the user always chooses `fileName`.
tarvel::PdfFileChooser choosing(const QString &fileName)
{
    return [fileName](QWidget *, const QString &) { return fileName; };
}

// The same, counting in `count` the times it opens.
tarvel::PdfFileChooser choosingCounted(const QString &fileName, int &count)
{
    return [fileName, &count](QWidget *, const QString &) {
        ++count;
        return fileName;
    };
}

// The heading of the tests that print one, as the heading dialog's fields.
const FieldsAnswerer::Texts fullHeading{
    {QStringLiteral("EditNom"), QStringLiteral("Étude de Maître Anne Durand")},
    {QStringLiteral("EditAdresse1"), QStringLiteral("Notaire")},
    {QStringLiteral("EditAdresse2"), QStringLiteral("12, rue des Lilas")},
    {QStringLiteral("EditAdresse3"), QStringLiteral("Bâtiment B")},
    {QStringLiteral("EditAdresse4"), QStringLiteral("75011 Paris")},
    {QStringLiteral("EditTelephone"), QStringLiteral("01 23 45 67 89")},
    {QStringLiteral("EditCourriel"), QStringLiteral("etude.durand@example.org")},
    {QStringLiteral("EditIdentifiant"), QStringLiteral("SIRET 123 456 789 00012")},
};

// The same as stored values.
TemporaryStore::Values storedHeading()
{
    const char *names[] = {"Etude Nom",       "Etude Adresse 1", "Etude Adresse 2", "Etude Adresse 3",
                           "Etude Adresse 4", "Etude Telephone", "Etude Courriel",  "Etude Identifiant"};
    const char *fields[] = {"EditNom",       "EditAdresse1",  "EditAdresse2", "EditAdresse3",
                            "EditAdresse4",  "EditTelephone", "EditCourriel", "EditIdentifiant"};
    TemporaryStore::Values values;
    for (std::size_t i = 0; i < std::size(names); ++i)
        values.emplace_back(names[i], fullHeading.at(QLatin1String(fields[i])).toStdString());
    return values;
}

// Types the amount, answering the fee notice if it comes; false if the
// window does not get the keyboard back.
bool typeAmount(FmereDriver &driver, const QString &amount)
{
    MessageBoxAnswerer boxes;
    driver.type(amount);
    return boxes.seen.isEmpty() || driver.activate();
}

} // namespace

Q_DECLARE_METATYPE(TemporaryStore::Values)

class FmereDecompteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuComesBeforeHelp();
    void copyTotal_data();
    void copyTotal();
    void copyDetail_data();
    void copyDetail();
    void copiesTheVatFiguresShownAfterEdit1IsTyped();
    void keysWorkWhileAnEditHasTheFocus();
    void afterAnErrorNothingIsMade();
    void pdfHoldsTheTwinsText_data();
    void pdfHoldsTheTwinsText();
    void savingProposesASafeNameInTheDocumentsFolder_data();
    void savingProposesASafeNameInTheDocumentsFolder();
    void cancelledOrFailedSaveLeavesNoFile();
    void failedWriteGivesTheReasonInFrench();
    void printsToAPdfPrinter();
    void missingPrintModuleIsReported();
    void printOpensThePlatformsDialogFromTheModule();
    void fileNameOfTheAmount_data();
    void fileNameOfTheAmount();
    void clientIsAskedFirstAndKeptUntilTheQuit();
    void cancellingTheClientDialogMakesNothing();
    void headingIsEnteredKeptAndPrinted();
    void emptiedHeadingPrintsNothing();
    void headingThatCannotBeStoredKeepsTheDialogOpen();
    void headingItemHasALetterOfItsOwn();

private:
    QTemporaryDir folder_;
    // Answers "Décompte pour" with "OK", its fields as they open, unless a
    // test asks otherwise.
    std::unique_ptr<FieldsAnswerer> clients_;
};

void FmereDecompteTest::initTestCase()
{
    tarvel::installFontSubstitutes();
    QVERIFY(folder_.isValid());
    // The page's date, the same for the window and tarvel-calc.
    qputenv("SOURCE_DATE_EPOCH", "890229922");
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(french);
}

void FmereDecompteTest::init()
{
    clients_ = std::make_unique<FieldsAnswerer>(QStringLiteral("Client"));
}

void FmereDecompteTest::cleanup()
{
    clients_.reset();
    QLocale::setDefault(french);
}

void FmereDecompteTest::menuComesBeforeHelp()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QStringList titles;
    for (const QAction *menu : driver.window().menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("&Options"), QStringLiteral("Onglets de &calculs"),
                                  QStringLiteral("&Décompte"), QStringLiteral("&?")}));
}

void FmereDecompteTest::copyTotal_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("page"); // the item of "Onglets de calculs"
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("total");
    const QLocale c = QLocale::c();
    QTest::newRow("duty, French") << french << "Option1" << "100000" << "888,00";
    QTest::newRow("duty, C") << c << "Option1" << "100000" << "888.00";
    QTest::newRow("fees, French") << french << "Option2" << "100000" << "3178,00";
    QTest::newRow("VAT, French") << french << "Option3" << "100000" << "1070,93";
    QTest::newRow("VAT, C") << c << "Option3" << "100000" << "1070.93";
    // No blank of grouping, and the sign kept.
    QTest::newRow("past the notice, French") << french << "Option2" << "31900000" << "51898,00";
    QTest::newRow("negative, C") << c << "Option1" << "-5" << "0.00";
}

void FmereDecompteTest::copyTotal()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, page);
    QFETCH(QString, amount);
    QFETCH(QString, total);
    QLocale::setDefault(locale);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    QVERIFY(typeAmount(driver, amount));
    driver.action(page.toLatin1().constData())->trigger();

    MessageBoxAnswerer boxes;
    driver.press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);

    QVERIFY(boxes.seen.isEmpty());
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QCOMPARE(copied->formats(), QStringList{QStringLiteral("text/plain")});
    QCOMPARE(copied->text(), total);
}

void FmereDecompteTest::copyDetail_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("someRows"); // a few rows of the plain text, exactly
    QTest::addColumn<QString>("someHtml");
    QTest::newRow("French") << french
                            << QStringList{"Somme :\t100000,00", "Droit proportionnel\tBase\tTaux (%)\tDroit",
                                           "Tranche de 1 à 7 000 Fr :\t7000,00\t3,60\t252,00",
                                           "Total du droit proportionnel (HT)\t\t\t888,00",
                                           "De 19800.01 à 39 600 F\t19800,00\t4,00\t792,00",
                                           "Taux de TVA (%)\t20,60", "Résultat (TTC) :\t1070,93",
                                           "Contre-valeur en euros\t163,26", "Total à payer\t4248,93",
                                           "Taux de conversion (F pour 1 €)\t6,55957"}
                            << "<tr><td>Tranche de 1 à 7 000 Fr :</td><td align=\"right\">7000,00</td>"
                               "<td align=\"right\">3,60</td><td align=\"right\">252,00</td></tr>";
    QTest::newRow("C") << QLocale::c()
                       << QStringList{"Tranche de 1 à 7 000 Fr :\t7000.00\t3.60\t252.00",
                                      "Résultat (TTC) :\t1070.93"}
                       << "<tr><th>Emoluments</th><th>Base</th><th>Taux (%)</th><th>Emolument</th></tr>";
}

void FmereDecompteTest::copyDetail()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, someRows);
    QFETCH(QString, someHtml);
    QLocale::setDefault(locale);
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));

    driver.press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);

    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied->hasText());
    QVERIFY(copied->hasHtml());
    const QStringList rows = copied->text().split(u'\n');
    for (const QString &row : someRows)
        QVERIFY2(rows.contains(row), qPrintable(row + QStringLiteral("\n  not in:\n") + copied->text()));
    QVERIFY2(copied->html().contains(someHtml), qPrintable(copied->html()));
    // A whole document that names its encoding, read back from the clipboard's
    // bytes as a word processor reads them.
    const QByteArray bytes = copied->data(QStringLiteral("text/html"));
    QVERIFY2(bytes.startsWith("<html><head><meta charset=\"utf-8\">"), bytes.constData());
    QVERIFY(bytes.endsWith("</table>\n</body></html>\n"));
    QTextDocument document;
    document.setHtml(QString::fromUtf8(bytes));
    QVERIFY2(document.toPlainText().contains(QStringLiteral("Résultat (TTC) :")), qPrintable(document.toPlainText()));
    QVERIFY(document.toPlainText().contains(QStringLiteral("Total à payer")));
    QCOMPARE(document.metaInformation(QTextDocument::DocumentTitle), QStringLiteral("Décompte des droits et émoluments"));
    // Under C settings the numbers are tarvel-calc's: the same table.
    if (locale == QLocale::c())
        QCOMPARE(copied->text(), twinOutput(store, "tsv", QStringLiteral("100000")));
    else
        QCOMPARE(rows.size(), twinOutput(store, "tsv", QStringLiteral("100000")).split(u'\n').size());
}

void FmereDecompteTest::copiesTheVatFiguresShownAfterEdit1IsTyped()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    driver.press(Qt::Key_F7);
    driver.edit("Edit1")->setFocus();
    driver.edit("Edit1")->selectAll();
    driver.type(QStringLiteral("1000"));
    QCOMPARE(driver.text("Panel13"), QStringLiteral("  1206.00"));

    driver.press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1206,00"));
    driver.press(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList rows = QApplication::clipboard()->text().split(u'\n');
    QVERIFY(rows.contains(QStringLiteral("Source (HT) :\t1000")));
    QVERIFY(rows.contains(QStringLiteral("Taxe :\t206,00")));
    QVERIFY(rows.contains(QStringLiteral("Total du droit proportionnel (HT)\t\t\t888,00")));
}

// Ctrl+C keeps opening the configuration where an edit would copy; the
// décompte's keys reach the menu from either edit.
void FmereDecompteTest::keysWorkWhileAnEditHasTheFocus()
{
    TemporaryStore store;
    int chosen = 0;
    FmereDriver driver(withOutputs(store, choosingCounted(QString(), chosen)));
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    for (const char *edit : {"Saisie", "Edit1"}) {
        driver.edit(edit)->setFocus();
        driver.edit(edit)->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        driver.press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("888,00"));

        DialogCloser closer;
        closer.leftAlone = {QStringLiteral("Client")};
        driver.press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(closer.seen, QStringList{QStringLiteral("TConfig")});
        QVERIFY(driver.activate());

        const int chosenBefore = chosen;
        driver.edit(edit)->setFocus();
        driver.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(chosen, chosenBefore + 1);
        QCOMPARE(driver.text("Saisie"), QStringLiteral("100000"));
        QVERIFY(driver.activate()); // as the window manager does when the dialogs close
    }
}

void FmereDecompteTest::afterAnErrorNothingIsMade()
{
    TemporaryStore store;
    int chosen = 0;
    PdfPrinterService printer(folder_.filePath(QStringLiteral("after-error-printed.pdf")));
    FmereDriver driver(
        withOutputs(store, choosingCounted(folder_.filePath(QStringLiteral("after-error.pdf")), chosen), &printer));
    QVERIFY(driver.show());
    {
        MessageBoxAnswerer boxes;
        driver.type(QStringLiteral("1e39"));
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].text, QStringLiteral("Débordement flottant."));
    }
    QVERIFY(driver.activate());
    QApplication::clipboard()->setText(QStringLiteral("before"));

    for (const char *item : {"CopierTotal1", "CopierDetail1", "Imprimer1", "EnregistrerPDF1"}) {
        MessageBoxAnswerer boxes;
        driver.action(item)->trigger();
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0].text, QStringLiteral("Débordement flottant."));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    }
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(chosen, 0);
    QCOMPARE(printer.calls, 0);
    QVERIFY(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

void FmereDecompteTest::pdfHoldsTheTwinsText_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<TemporaryStore::Values>("stored"); // rates and heading
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("reference");
    const TemporaryStore::Values heading = storedHeading();
    const QString longReference = QStringLiteral("2024/DUR/000123-VENTE-LOT-17-BIS-MAISON-D-HABITATION");
    QTest::newRow("within the brackets") << "100000" << heading << "M. et Mme Martin" << longReference;
    QTest::newRow("as typed and as read") << "12,5" << TemporaryStore::Values{} << "" << "";
    QTest::newRow("the fee notice") << "31900000" << heading << "" << "A-17";
    QTest::newRow("negative") << "-250" << TemporaryStore::Values{} << "M. Martin" << "";
    QTest::newRow("1e14") << "1e14" << heading << "M. Martin" << "A-17";
    QTest::newRow("the largest the window shows") << "922337203685376" << heading << "M. Martin" << longReference;
    QTest::newRow("121 characters typed") << QStringLiteral("7,") + QString(119, u'5') << heading << "M. Martin"
                                          << "A-17";
    QTest::newRow("changed rates")
        << "250000" << TemporaryStore::Values{{"Taux Droit P. 1", "4"}, {"Taux TVA 1", "19.6"},
                                              {"Taux Emolument n°9", "0.25"}} << "" << "";
    QTest::newRow("a VAT rate typed as 19,6")
        << "250000" << TemporaryStore::Values{{"Taux TVA 1", "19,6"}, {"Etude Nom", "Étude Durand"}} << "M. Martin"
        << "";
}

// Every word of tarvel-calc's text, figures included, in the same order:
// the page and the text are the same lines. No figure is cut.
void FmereDecompteTest::pdfHoldsTheTwinsText()
{
    QFETCH(QString, amount);
    QFETCH(TemporaryStore::Values, stored);
    QFETCH(QString, client);
    QFETCH(QString, reference);
    TemporaryStore store;
    store.write(stored);
    const QString fileName = folder_.filePath(QStringLiteral("twin.pdf"));
    FmereDriver driver(withOutputs(store, choosing(fileName)));
    QVERIFY(driver.show());
    QVERIFY(typeAmount(driver, amount));
    clients_->typed = {{QStringLiteral("EditClient"), client}, {QStringLiteral("EditReference"), reference}};

    MessageBoxAnswerer boxes;
    driver.press(Qt::Key_S, Qt::ControlModifier);

    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(clients_->openedOn.size(), 1);
#ifdef Q_OS_WIN
    QVERIFY(startsAsPdf(fileName));
    QVERIFY(QFile::remove(fileName));
    QSKIP("the PDF's text is read with pdftotext, a Linux program the Windows build cannot start");
#endif
    const QStringList words = pdfWords(fileName);
    QVERIFY2(!words.join(u' ').contains(u'…'), qPrintable(words.join(u' ')));
    QCOMPARE(words, wordsOf(twinOutput(store, "text", amount, client, reference)));
    QVERIFY(QFile::remove(fileName));
}

void FmereDecompteTest::savingProposesASafeNameInTheDocumentsFolder_data()
{
    QTest::addColumn<bool>("documentsFolderExists");
    QTest::newRow("documents folder") << true;
    QTest::newRow("no documents folder: the home folder") << false;
}

// In a home folder of the test's own (on Windows the documents folder is the
// shell's, which always exists).
void FmereDecompteTest::savingProposesASafeNameInTheDocumentsFolder()
{
    QFETCH(bool, documentsFolderExists);
#ifdef Q_OS_WIN
    if (!documentsFolderExists)
        QSKIP("Windows always has its documents folder");
#else
    const QTemporaryDir home;
    const auto keep = [](const char *name) {
        return qScopeGuard([name, value = qgetenv(name), was = qEnvironmentVariableIsSet(name)] {
            if (was)
                qputenv(name, value);
            else
                qunsetenv(name);
        });
    };
    const auto homeBack = keep("HOME");
    const auto configBack = keep("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    if (documentsFolderExists)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
#endif
    TemporaryStore store;
    {
        QString proposed;
        QWidget *asker = nullptr;
        FmereDriver driver(withOutputs(store, [&](QWidget *parent, const QString &path) {
            proposed = path;
            asker = parent;
            return QString();
        }));
        QVERIFY(driver.show());
        QVERIFY(typeAmount(driver, QStringLiteral("../12,5")));
        driver.press(Qt::Key_S, Qt::ControlModifier);
        const QString folder = documentsFolderExists
                                   ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                   : QDir::homePath();
        QVERIFY(!folder.isEmpty() && QDir(folder).exists());
        QCOMPARE(proposed, QDir(folder).filePath(QStringLiteral("decompte-._12,5.pdf")));
        QCOMPARE(asker, &driver.window());
    }

    // With the program's own chooser, the save dialog opens.
    FmereDriver driver(store);
    QVERIFY(driver.show());
    QVERIFY(typeAmount(driver, QStringLiteral("../12,5")));
    DialogCloser closer;
    closer.leftAlone = {QStringLiteral("Client")};
    driver.action("EnregistrerPDF1")->trigger();
    QCOMPARE(closer.seen, QStringList{QStringLiteral("QFileDialog")});
}

void FmereDecompteTest::cancelledOrFailedSaveLeavesNoFile()
{
    TemporaryStore store;
    QString chosen; // what the user chooses in the save dialog; nothing cancels it
    FmereDriver driver(withOutputs(store, [&](QWidget *, const QString &) { return chosen; }));
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    const QString earlier = folder_.filePath(QStringLiteral("earlier.pdf"));
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("earlier");
    file.close();

    MessageBoxAnswerer boxes;
    driver.press(Qt::Key_S, Qt::ControlModifier);
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(driver.activate()); // as the window manager does when the dialogs close

    const QString nowhere = folder_.filePath(QStringLiteral("no such folder/decompte.pdf"));
    chosen = nowhere;
    driver.press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Le décompte n'a pas pu être enregistré."));
#ifdef Q_OS_WIN // the reason is the system's own, in its language
    QVERIFY2(boxes.seen[0].informativeText.startsWith(QDir::toNativeSeparators(nowhere) + u'\n'),
             qPrintable(boxes.seen[0].informativeText));
#else // the C library's reason, in French whatever the language
    QCOMPARE(boxes.seen[0].informativeText, nowhere + QStringLiteral("\nAucun fichier ou dossier de ce type"));
#endif
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical);
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("earlier.pdf")});
    QVERIFY(driver.activate()); // as the window manager does when the box closes

    // A file replaced only whole: here it is.
    chosen = earlier;
    driver.press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(boxes.seen.size(), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF-"));
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), QStringList{QStringLiteral("earlier.pdf")});
    QVERIFY(file.remove());
}

// A write that fails half-way (here on the file size limit, as it would on
// a full disk), whatever the language: the system's reason in French, the
// file not written.
void FmereDecompteTest::failedWriteGivesTheReasonInFrench()
{
#ifdef Q_OS_WIN
    QSKIP("the limit on the size of files that a process writes is POSIX's");
#else
    TemporaryStore store;
    const QString fileName = folder_.filePath(QStringLiteral("too-large.pdf"));
    FmereDriver driver(withOutputs(store, choosing(fileName)));
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));

    rlimit unlimited{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    rlimit small = unlimited;
    small.rlim_cur = 1000; // bytes: less than any décompte
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    MessageBoxAnswerer boxes;
    driver.press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    std::signal(SIGXFSZ, oldSignal);

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Le décompte n'a pas pu être enregistré."));
    QCOMPARE(boxes.seen[0].informativeText, fileName + QStringLiteral("\nFichier trop gros"));
    QCOMPARE(QDir(folder_.path()).entryList({QStringLiteral("too-large*")}, QDir::Files | QDir::Hidden),
             QStringList());
#endif
}

void FmereDecompteTest::printsToAPdfPrinter()
{
    TemporaryStore store;
    store.write(storedHeading());
    const QString fileName = folder_.filePath(QStringLiteral("printed.pdf"));
    PdfPrinterService printer(fileName);
    FmereDriver driver(withOutputs(store, {}, &printer));
    QVERIFY(driver.show());
    QVERIFY(typeAmount(driver, QStringLiteral("31900000")));
    clients_->typed = {{QStringLiteral("EditClient"), QStringLiteral("M. Martin")},
                       {QStringLiteral("EditReference"), QStringLiteral("A-17")}};

    MessageBoxAnswerer boxes;
    driver.press(Qt::Key_P, Qt::ControlModifier);

    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(printer.calls, 1);
#ifdef Q_OS_WIN
    QVERIFY(startsAsPdf(fileName));
    QVERIFY(QFile::remove(fileName));
    QSKIP("the PDF's text is read with pdftotext, a Linux program the Windows build cannot start");
#endif
    QCOMPARE(pdfWords(fileName), wordsOf(twinOutput(store, "text", QStringLiteral("31900000"), QStringLiteral("M. Martin"),
                                                     QStringLiteral("A-17"))));
    QVERIFY(QFile::remove(fileName));
}

// From a folder without it: reported, and looked for again at the next print.
void FmereDecompteTest::missingPrintModuleIsReported()
{
    const QTemporaryDir moduleFolder;
    TemporaryStore store;
    TMere::Services services = windowServices(store);
    services.printService = tarvel::printModuleIn(moduleFolder.path());
    FmereDriver driver(std::move(services));
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));

    MessageBoxAnswerer boxes;
    DialogCloser closer;
    closer.leftAlone = {QStringLiteral("Client")};
    driver.action("Imprimer1")->trigger();

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QStringLiteral("Impossible de charger le module d'impression."));
    const QString module = boxes.seen[0].informativeText.section(u'\n', 0, 0);
    QVERIFY2(module.startsWith(QDir::toNativeSeparators(moduleFolder.path())),
             qPrintable(boxes.seen[0].informativeText));
    QVERIFY(closer.seen.isEmpty());

    // A file of that name that is no module: the next print loads it, and
    // fails for that other reason.
    QFile notAModule(QDir::fromNativeSeparators(module));
    QVERIFY(notAModule.open(QIODevice::WriteOnly));
    QVERIFY(notAModule.write("not a module") > 0);
    notAModule.close();
    QVERIFY(driver.activate()); // as the window manager does when the box closes
    driver.action("Imprimer1")->trigger();

    QCOMPARE(boxes.seen.size(), 2);
    QCOMPARE(boxes.seen[1].text, QStringLiteral("Impossible de charger le module d'impression."));
    QVERIFY2(boxes.seen[1].informativeText.startsWith(module + u'\n')
                 && boxes.seen[1].informativeText != boxes.seen[0].informativeText,
             qPrintable(boxes.seen[0].informativeText + QStringLiteral("\n  then\n") + boxes.seen[1].informativeText));
    QVERIFY(closer.seen.isEmpty());
}

// The real module, from the build folder: it loads, and its dialog, closed
// unanswered, prints nothing.
void FmereDecompteTest::printOpensThePlatformsDialogFromTheModule()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("TARVEL_TEST_PRINT_MODULE_DIR"),
             "run by CTest, which names the folder of the build's print module");
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));

    MessageBoxAnswerer boxes;
    DialogCloser closer;
    closer.leftAlone = {QStringLiteral("Client")};
    driver.action("Imprimer1")->trigger();

    QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text + u'\n' + boxes.seen.value(0).informativeText));
#ifdef Q_OS_WIN
    QSKIP("Windows' print dialog is the system's own, not a Qt window the test can see and close");
#endif
    QCOMPARE(closer.seen, QStringList{QStringLiteral("QPrintDialog")});
}

void FmereDecompteTest::fileNameOfTheAmount_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("as typed") << "12,5" << "decompte-12,5.pdf";
    QTest::newRow("sign and exponent") << "-1.5e3" << "decompte--1.5e3.pdf";
    QTest::newRow("blanks around") << "  100000 " << "decompte-100000.pdf";
    QTest::newRow("separators") << "a/b\\c:d" << "decompte-a_b_c_d.pdf";
    QTest::newRow("parent folder") << "../.." << "decompte-._.pdf";
    QTest::newRow("dots only") << ".." << "decompte.pdf";
    QTest::newRow("control characters") << QStringLiteral("1\t2\n3\x01") << "decompte-1_2_3_.pdf";
    QTest::newRow("letters of other alphabets") << QStringLiteral("12 €") << "decompte-12__.pdf";
    QTest::newRow("nothing") << "   " << "decompte.pdf";
    QTest::newRow("long") << QString(300, u'9') << QStringLiteral("decompte-") + QString(40, u'9') + ".pdf";
}

void FmereDecompteTest::fileNameOfTheAmount()
{
    QFETCH(QString, amount);
    QFETCH(QString, fileName);
    QCOMPARE(tarvel::decomptePdfFileName(amount), fileName);
    QCOMPARE(tarvel::decomptePdfFileName(amount, QString()), fileName);
    // The reference comes first, by the same rule; one of which nothing is
    // left leaves the name as it was.
    const QString amountPart = fileName == QStringLiteral("decompte.pdf") ? QString() : fileName.mid(9).chopped(4);
    const auto withReference = [&](const QString &part) {
        return QStringLiteral("decompte-") + part + (amountPart.isEmpty() ? QString() : u'-' + amountPart)
               + QStringLiteral(".pdf");
    };
    QCOMPARE(tarvel::decomptePdfFileName(amount, QStringLiteral(" .. ")), fileName);
    QCOMPARE(tarvel::decomptePdfFileName(amount, QStringLiteral("2024/42 Martin")), withReference("2024_42_Martin"));
    QCOMPARE(tarvel::decomptePdfFileName(amount, QStringLiteral("../x..")), withReference("._x"));
    QCOMPARE(tarvel::decomptePdfFileName(amount, QString(300, u'R')), withReference(QString(40, u'R')));
}

// "Décompte pour" opens before the save dialog and the print dialog, on what
// was typed last, for as long as the program runs.
void FmereDecompteTest::clientIsAskedFirstAndKeptUntilTheQuit()
{
    TemporaryStore store;
    {
        QStringList proposed;
        PdfPrinterService printer(folder_.filePath(QStringLiteral("printed.pdf")));
        FmereDriver driver(withOutputs(
            store,
            [&](QWidget *, const QString &path) {
                proposed << QFileInfo(path).fileName();
                return QString();
            },
            &printer));
        QVERIFY(driver.show());
        driver.type(QStringLiteral("100000"));
        const FieldsAnswerer::Texts none{{QStringLiteral("EditClient"), QString()},
                                         {QStringLiteral("EditReference"), QString()}};
        const FieldsAnswerer::Texts martin{{QStringLiteral("EditClient"), QStringLiteral("M. Martin")},
                                           {QStringLiteral("EditReference"), QStringLiteral("2024/42")}};

        clients_->typed = martin;
        driver.press(Qt::Key_S, Qt::ControlModifier);
        clients_->typed.clear();
        QVERIFY(driver.activate()); // as the window manager does when the dialogs close
        driver.press(Qt::Key_P, Qt::ControlModifier);
        QVERIFY(driver.activate());
        driver.press(Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(clients_->openedOn, (QList<FieldsAnswerer::Texts>{none, martin, martin}));
        QCOMPARE(proposed, (QStringList{QStringLiteral("decompte-2024_42-100000.pdf"),
                                        QStringLiteral("decompte-2024_42-100000.pdf")}));
        QCOMPARE(printer.calls, 1);
        QVERIFY(QFile::remove(folder_.filePath(QStringLiteral("printed.pdf"))));
        // Nothing of it in the store.
        QCOMPARE(store.read("Client"), QStringLiteral("<missing>"));
    }
    // The program started again asks afresh.
    FmereDriver driver(withOutputs(store, choosing(QString())));
    QVERIFY(driver.show());
    driver.press(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(clients_->openedOn.size(), 4);
    QCOMPARE(clients_->openedOn.last().at(QStringLiteral("EditClient")), QString());
    QCOMPARE(clients_->openedOn.last().at(QStringLiteral("EditReference")), QString());
}

void FmereDecompteTest::cancellingTheClientDialogMakesNothing()
{
    TemporaryStore store;
    int chosen = 0;
    PdfPrinterService printer(folder_.filePath(QStringLiteral("cancelled-printed.pdf")));
    FmereDriver driver(
        withOutputs(store, choosingCounted(folder_.filePath(QStringLiteral("cancelled.pdf")), chosen), &printer));
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    clients_->typed = {{QStringLiteral("EditClient"), QStringLiteral("M. Martin")}};
    clients_->cancel = true;

    MessageBoxAnswerer boxes;
    driver.press(Qt::Key_S, Qt::ControlModifier);
    driver.action("Imprimer1")->trigger();

    QCOMPARE(clients_->openedOn.size(), 2);
    QVERIFY(boxes.seen.isEmpty());
    QCOMPARE(chosen, 0);
    QCOMPARE(printer.calls, 0);
    QVERIFY(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
    // What was typed into a cancelled dialog is not kept.
    QCOMPARE(clients_->openedOn.last().at(QStringLiteral("EditClient")), QString());
}

// Entered once in its own dialog, kept in the store under names of its own,
// read back into the dialog, and printed at the top of the page.
void FmereDecompteTest::headingIsEnteredKeptAndPrinted()
{
    TemporaryStore store;
    store.write({{"Taux TVA 1", "19.6"}});
    const QString fileName = folder_.filePath(QStringLiteral("headed.pdf"));
    FmereDriver driver(withOutputs(store, choosing(fileName)));
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    // One line left empty as it was: nothing is written for it.
    FieldsAnswerer::Texts typed = fullHeading;
    typed.erase(QStringLiteral("EditAdresse3"));
    {
        FieldsAnswerer heading(QStringLiteral("EnteteEtude"));
        heading.typed = typed;
        driver.action("EnteteEtude1")->trigger();
        QCOMPARE(heading.openedOn.size(), 1);
        QCOMPARE(heading.stayedOpen, 0);
        for (const auto &[field, text] : heading.openedOn[0])
            QVERIFY2(text.isEmpty(), qPrintable(field));
    }
    for (const auto &[name, text] : storedHeading()) {
        const bool untouched = name == "Etude Adresse 3";
        QCOMPARE(store.read(name), untouched ? QStringLiteral("<missing>") : QString::fromStdString(text));
    }
    QCOMPARE(store.read("Taux TVA 1"), QStringLiteral("19.6"));

    // Opened again: as stored.
    {
        FieldsAnswerer heading(QStringLiteral("EnteteEtude"));
        driver.action("EnteteEtude1")->trigger();
        typed[QStringLiteral("EditAdresse3")] = QString();
        QCOMPARE(heading.openedOn.value(0), typed);
    }
    QCOMPARE(store.read("Etude Adresse 3"), QStringLiteral("<missing>"));
    QVERIFY(driver.activate()); // as the window manager does when the dialog closes

    driver.press(Qt::Key_S, Qt::ControlModifier);
#ifdef Q_OS_WIN
    QVERIFY(QFile::remove(fileName));
    QSKIP("the PDF's text is read with pdftotext, a Linux program the Windows build cannot start");
#endif
    const QStringList words = pdfWords(fileName);
    QVERIFY(QFile::remove(fileName));
    QCOMPARE(words.mid(0, 11), (QStringList{"Étude", "de", "Maître", "Anne", "Durand", "Notaire", "12,", "rue", "des",
                                            "Lilas", "75011"}));
    QVERIFY2(words.join(u' ').contains(QStringLiteral("Courriel : etude.durand@example.org SIRET 123 456 789 00012 "
                                                      "Décompte des droits et émoluments")),
             qPrintable(words.join(u' ')));
    QCOMPARE(words, wordsOf(twinOutput(store, "text", QStringLiteral("100000"))));
}

// Every line emptied: the store keeps empty texts, and the page starts with
// its title.
void FmereDecompteTest::emptiedHeadingPrintsNothing()
{
    TemporaryStore store;
    store.write(storedHeading());
    const QString fileName = folder_.filePath(QStringLiteral("unheaded.pdf"));
    FmereDriver driver(withOutputs(store, choosing(fileName)));
    QVERIFY(driver.show());
    driver.type(QStringLiteral("100000"));
    {
        FieldsAnswerer heading(QStringLiteral("EnteteEtude"));
        for (const auto &[field, text] : fullHeading)
            heading.typed[field] = QString();
        driver.action("EnteteEtude1")->trigger();
        QCOMPARE(heading.openedOn.value(0), fullHeading);
    }
    for (const auto &[name, text] : storedHeading())
        QCOMPARE(store.read(name), QString());
    QVERIFY(driver.activate()); // as the window manager does when the dialog closes

    driver.press(Qt::Key_S, Qt::ControlModifier);
#ifdef Q_OS_WIN
    QVERIFY(QFile::remove(fileName));
    QSKIP("the PDF's text is read with pdftotext, a Linux program the Windows build cannot start");
#endif
    const QStringList words = pdfWords(fileName);
    QVERIFY(QFile::remove(fileName));
    QCOMPARE(words.mid(0, 6), (QStringList{"Décompte", "des", "droits", "et", "émoluments", "Date"}));
}

// A write that fails is reported, the dialog stays open with what was typed,
// and the store keeps what it held.
void FmereDecompteTest::headingThatCannotBeStoredKeepsTheDialogOpen()
{
    TemporaryStore store;
    FmereDriver driver(store);
    QVERIFY(driver.show());
    QVERIFY(store.forbidWrites());
    FieldsAnswerer heading(QStringLiteral("EnteteEtude"));
    heading.typed = {{QStringLiteral("EditNom"), QStringLiteral("Étude Durand")}};
    MessageBoxAnswerer boxes;
    driver.action("EnteteEtude1")->trigger();
    QVERIFY(store.allowWrites());

    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].icon, QMessageBox::Critical); // the store's error, as for the rates
    QCOMPARE(heading.stayedOpen, 1);
    QCOMPARE(store.read("Etude Nom"), QStringLiteral("<missing>"));
}

// A letter no other item of the menu "Décompte" has.
void FmereDecompteTest::headingItemHasALetterOfItsOwn()
{
    TemporaryStore store;
    FmereDriver driver(store);
    auto *menu = driver.window().findChild<QMenu *>(QStringLiteral("Decompte1"));
    QVERIFY(menu);
    QAction *heading = driver.action("EnteteEtude1");
    QCOMPARE(heading->text(), QStringLiteral("&En-tête de l'étude..."));
    QCOMPARE(menu->actions().last(), heading);
    for (const QAction *item : menu->actions()) {
        if (item == heading || item->isSeparator())
            continue;
        const qsizetype amp = item->text().indexOf(u'&');
        QVERIFY(amp >= 0);
        QVERIFY2(item->text().at(amp + 1).toLower() != u'e', qPrintable(item->text()));
    }
}

QTEST_MAIN(FmereDecompteTest)
#include "FmereDecompteTest.moc"
