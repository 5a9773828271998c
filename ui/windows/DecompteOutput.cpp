/*
 * Produces a décompte outside the window: its date texts, a PDF file or a printed page. Saving and
 * printing first ask for the client and set it on their own copy of the décompte. Saving then
 * proposes a file name through a replaceable chooser and writes the file through QSaveFile;
 * printing hands a painting callback to the print service. Failures are thrown as DetailedError.
 */
#include "DecompteOutput.h"

#include "ClientDialog.h"
#include "DateTimeText.h"
#include "Decompte.h"
#include "DecomptePage.h"
#include "DecompteStamp.h"
#include "DetailedError.h"
#include "PrintService.h"
#include "SystemErrorText.h"
#include "TextConversion.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimeZone>

namespace tarvel {

namespace {

// The limit is counted after trimming, per part, so a name has at most 80 such characters besides
// "decompte", the dashes and ".pdf".
constexpr qsizetype longestPartOfName = 40;

bool keptInFileName(QChar c)
{
    // Only ASCII letters and digits and these five signs survive; accented letters, blanks and
    // slashes become "_".
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'+'
           || c == u',' || c == u'-' || c == u'.' || c == u'_';
}

// A text as a part of a file name: see decomptePdfFileName.
QString safeNamePart(const QString &text)
{
    QString part;
    for (const QChar c : text.trimmed()) {
        if (part.size() == longestPartOfName)
            break;
        // "a...b" becomes "a.b": a dot right after a dot is skipped.
        if (c == u'.' && part.endsWith(u'.'))
            continue; // never ".."
        part += keptInFileName(c) ? c : u'_';
    }
    while (part.endsWith(u'.'))
        part.chop(1); // never "decompte-..pdf"
    return part;
}

// The documents folder where there is one: a dialog asked to open in a
// folder that does not exist opens in the working folder instead.
QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

void setUpPdf(QPdfWriter &pdf, const Decompte &d)
{
    pdf.setTitle(toQString(decompte::title));
    pdf.setCreator(toQString(d.stamp.version));
    pdf.setResolution(600);
}

QDateTime decompteMoment()
{
    // With a value from sourceDateEpoch, the moment is that many seconds after the epoch, in UTC;
    // otherwise it is the current local time.
    if (const std::optional<std::int64_t> seconds = sourceDateEpoch())
        return QDateTime::fromSecsSinceEpoch(*seconds, QTimeZone::utc());
    return QDateTime::currentDateTime();
}

} // namespace

DecompteDateTexts decompteDateTexts(const QLocale &locale)
{
    const QDateTime moment = decompteMoment();
    return {toUtf8(defaultDateTimeText(moment, locale)), toUtf8(defaultDateText(moment.date(), locale))};
}

QString decomptePdfFileName(const QString &amountText, const QString &reference)
{
    QString name = QStringLiteral("decompte");
    for (const QString &part : {safeNamePart(reference), safeNamePart(amountText)})
        if (!part.isEmpty())
            name += u'-' + part;
    return name + QStringLiteral(".pdf");
}

void writeDecomptePdf(const Decompte &d, const QString &fileName)
{
    QSaveFile file(fileName);
    const auto failed = [&](const QString &reason) {
        return DetailedError("Le décompte n'a pas pu être enregistré",
                             toUtf8(QDir::toNativeSeparators(fileName) + u'\n' + frenchReason(reason)));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw failed(file.errorString());
    {
        QPdfWriter pdf(&file);
        setUpPdf(pdf, d);
        // paintDecompte gives nothing when the painter cannot begin or end on the device; the
        // file's error string then gives the reason.
        if (!paintDecompte(pdf, d))
            throw failed(file.errorString());
    } // the writer finishes the file when it goes
    if (!file.commit())
        throw failed(file.errorString());
}

QString askForPdfFile(QWidget *parent, const QString &proposedPath)
{
    QFileDialog dialog(parent, QStringLiteral("Enregistrer le décompte en PDF"), proposedPath,
                       QStringLiteral("Documents PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // A cancelled dialog or an empty selection gives an empty string, which saveDecompteAsPdf
    // takes as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void saveDecompteAsPdf(QWidget *parent, Decompte d, DecompteClient &client, const PdfFileChooser &chooseFile)
{
    if (!askForClient(parent, client))
        return;
    // `d` is taken by value, so setting its client leaves the caller's décompte unchanged.
    d.client = client;
    const QString proposed = QDir(documentsFolder())
                                 .filePath(decomptePdfFileName(toQString(d.amountTyped), toQString(client.reference)));
    const QString chosen = chooseFile(parent, proposed);
    if (!chosen.isEmpty())
        writeDecomptePdf(d, chosen);
}

void printDecompte(QWidget *parent, Decompte d, DecompteClient &client, const PrintServiceSource &printService)
{
    if (!askForClient(parent, client))
        return;
    d.client = client;
    // `true` keeps the page size of the printer the service opened instead of forcing A4.
    printService().print(parent, toQString(decompte::title), [&](QPagedPaintDevice &printer) {
        if (!paintDecompte(printer, d, true))
            throw DetailedError("Le décompte n'a pas pu être imprimé", "L'imprimante n'a pas pu être ouverte.");
    });
}

} // namespace tarvel
