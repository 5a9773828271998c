// The printed page against the text form: for every décompte, the longest
// ones included, the PDF read back with pdftotext holds the words of
// decompteText in the same order, every character of every figure, and
// the page ends within its sheet.

#include "Decompte.h"
#include "DecompteOutput.h"
#include "DecomptePage.h"
#include "DecompteText.h"
#include "FontSubstitutes.h"
#include "ParseAmount.h"
#include "RateSet.h"
#include "TextConversion.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>

namespace {

using tarvel::Decompte;
using tarvel::DecompteWindow;

const tarvel::DecompteStamp stamp{"18/03/1998 14:05:22", "bf71b909", "Tarvel v1.2a", "1.2.1.3", "18/03/1998"};

tarvel::DecompteHeading fullHeading()
{
    tarvel::DecompteHeading h;
    h.name = "Étude de Maîtres Anne Durand et Paul Lefèvre-Montaigne, notaires associés";
    h.address = {"Société civile professionnelle titulaire d'un office notarial", "12, rue des Lilas",
                 "Bâtiment B, 3e étage", "75011 Paris"};
    h.telephone = "01 23 45 67 89";
    h.email = "etude.durand-lefevre@notaires.example.org";
    h.identifier = "SIRET 123 456 789 00012 — TVA intracommunautaire FR 12 123456789";
    return h;
}

tarvel::DecompteClient longClient()
{
    return {"M. et Mme Jean-Baptiste et Marie-Christine de La Tour d'Auvergne-Lauraguais",
            "2024/DUR/000123-VENTE-LOT-17-BIS-MAISON-D-HABITATION"};
}

// What the window would show for the amount, with these rates and labels.
Decompte decompteOf(const std::string &amount, const tarvel::RateSet &rates = tarvel::RateSet(),
                    const std::string &firstVatLabel = "    20.60 %")
{
    DecompteWindow w;
    w.amountText = amount;
    w.vatLabels = {firstVatLabel, "     5.50 %", "     2.10 %", "     9.50 %", "    30.00 %"};
    Decompte d = tarvel::buildDecompte(w, rates, stamp);
    d.heading = fullHeading();
    d.client = longClient();
    return d;
}

QStringList wordsOf(const QString &text)
{
    // Blanks of every kind: pdftotext gives the no-break spaces of figures as plain ones.
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return text.split(blanks, Qt::SkipEmptyParts);
}

QString pdfText(const QString &fileName)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        return QStringLiteral("<pdftotext not found: scripts/install-deps.sh installs poppler-utils>");
    QProcess process;
    process.start(pdftotext, {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), fileName,
                              QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The characters of a text that are not blanks, in order.
QString inkOf(const QString &text)
{
    QString ink;
    for (const QChar c : text)
        if (!c.isSpace())
            ink += c;
    return ink;
}

} // namespace

class DecomptePageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pageHoldsTheTextWordForWord_data();
    void pageHoldsTheTextWordForWord();
    void pageKeepsEveryCharacterOfTheLongestTexts_data();
    void pageKeepsEveryCharacterOfTheLongestTexts();
    void pageOfAnyAmountFitsItsSheet();

private:
    // Writes the PDF and returns how it was fitted.
    std::optional<tarvel::DecompteFit> writePdf(const Decompte &d, const QString &fileName);

    QTemporaryDir folder_;
};

void DecomptePageTest::initTestCase()
{
    tarvel::installFontSubstitutes();
    QVERIFY(folder_.isValid());
    // TARVEL_KEEP_PAGES=1 keeps the PDFs, to look at them.
    if (!qEnvironmentVariableIsEmpty("TARVEL_KEEP_PAGES")) {
        folder_.setAutoRemove(false);
        qInfo() << "pages kept in" << folder_.path();
    }
}

std::optional<tarvel::DecompteFit> DecomptePageTest::writePdf(const Decompte &d, const QString &fileName)
{
    QPdfWriter pdf(fileName);
    pdf.setResolution(600);
    return tarvel::paintDecompte(pdf, d);
}

void DecomptePageTest::pageHoldsTheTextWordForWord_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("vatRate"); // the first VAT rate as typed, or empty
    QTest::newRow("within the brackets") << "100000" << "";
    QTest::newRow("the fee notice") << "31900000" << "";
    QTest::newRow("as typed and as read") << "12,5" << "";
    QTest::newRow("negative") << "-250" << "";
    QTest::newRow("1e14") << "1e14" << "";
    QTest::newRow("the largest the window shows") << "922337203685376" << "";
    QTest::newRow("121 characters typed") << QStringLiteral("7,") + QString(119, u'5') << "";
    QTest::newRow("a VAT rate typed as 19,6") << "250000" << "19,6";
}

void DecomptePageTest::pageHoldsTheTextWordForWord()
{
    QFETCH(QString, amount);
    QFETCH(QString, vatRate);
    tarvel::RateSet rates;
    std::string label = "    20.60 %";
    if (!vatRate.isEmpty()) {
        rates.setRate(tarvel::RateKind::Vat, 1, tarvel::parseAmount(tarvel::toUtf8(vatRate)));
        label = tarvel::vatLabelFromText(tarvel::toUtf8(vatRate));
    }
    const Decompte d = decompteOf(tarvel::toUtf8(amount), rates, label);
    const QString fileName = folder_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + ".pdf");
    const std::optional<tarvel::DecompteFit> fit = writePdf(d, fileName);
    QVERIFY(fit);
    QVERIFY2(fit->bottomMm <= fit->sheetHeightMm + 1e-6, qPrintable(QString::number(fit->bottomMm)));
    QCOMPARE(fit->pageScale, 1.0);
    QCOMPARE(fit->freeTextScale, 1.0);
#ifdef Q_OS_WIN
    QSKIP("the PDF's text is read with pdftotext, a Linux program the Windows build cannot start");
#endif
    const QString read = pdfText(fileName);
    QVERIFY2(!read.contains(u'…'), qPrintable(read));
    QCOMPARE(wordsOf(read), wordsOf(tarvel::toQString(tarvel::decompteText(d))));
}

void DecomptePageTest::pageKeepsEveryCharacterOfTheLongestTexts_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("vatLabel");
    QTest::newRow("10 000 characters typed") << QStringLiteral("7,") + QString(9998, u'5') << "    20.60 %";
    QTest::newRow("10 000 characters in words") << QStringLiteral("123 456,78 ").repeated(910) << "    20.60 %";
    QTest::newRow("a long stored VAT label") << "100000" << QStringLiteral("  ") + QString(300, u'7') + " %";
}

void DecomptePageTest::pageKeepsEveryCharacterOfTheLongestTexts()
{
    QFETCH(QString, amount);
    QFETCH(QString, vatLabel);
    const Decompte d = decompteOf(tarvel::toUtf8(amount), tarvel::RateSet(), tarvel::toUtf8(vatLabel));
    const QString fileName = folder_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + ".pdf");
    const std::optional<tarvel::DecompteFit> fit = writePdf(d, fileName);
    QVERIFY(fit);
    QVERIFY2(fit->bottomMm <= fit->sheetHeightMm + 1e-6, qPrintable(QString::number(fit->bottomMm)));
    qInfo() << "free text at" << fit->freeTextScale << "page at" << fit->pageScale;
#ifdef Q_OS_WIN
    QSKIP("the PDF's text is read with pdftotext, a Linux program the Windows build cannot start");
#endif
    QCOMPARE(inkOf(pdfText(fileName)), inkOf(tarvel::toQString(tarvel::decompteText(d))));
}

// The window's edits take a text of any length. Beyond some 50 000
// characters on a page pdftotext stops reading them (poppler's limit: the
// page itself, drawn by pdftoppm, holds them all), so here only the fit is
// checked; the lines are broken as for the 10 000 characters above.
void DecomptePageTest::pageOfAnyAmountFitsItsSheet()
{
    for (const qsizetype length : {100000, 1000000}) {
        const Decompte d = decompteOf("7," + std::string(static_cast<std::size_t>(length) - 2, '5'));
        const std::optional<tarvel::DecompteFit> fit =
            writePdf(d, folder_.filePath(QStringLiteral("typed-%1.pdf").arg(length)));
        QVERIFY(fit);
        QVERIFY2(fit->bottomMm <= fit->sheetHeightMm + 1e-6, qPrintable(QString::number(fit->bottomMm)));
        qInfo() << length << "characters: free text at" << fit->freeTextScale << "page at" << fit->pageScale;
    }
}

QTEST_MAIN(DecomptePageTest)
#include "DecomptePageTest.moc"
