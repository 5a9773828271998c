#pragma once

#include <QString>

#include <functional>

class QDateTime;
class QLocale;
class QWidget;

namespace tarvel {

struct Decompte;

// The moment a décompte is dated by: SOURCE_DATE_EPOCH, in UTC, when it is
// set (DecompteStamp.h), else now; and its texts: the locale's short date
// and long time, as the about box writes its build date, and the date alone.
QDateTime decompteMoment();
struct DecompteDateTexts {
    QString dateTime; // "18/03/1998 14:05:22" with French settings
    QString date;     // "18/03/1998"
};
DecompteDateTexts decompteDateTexts(const QLocale &locale);

// "decompte-<amount>.pdf" for the amount as typed, a single safe file name:
// blanks around it dropped; letters, digits and "+,-._" kept (a run of dots
// as one dot, none at the end), every other character as "_"; at most 40
// characters of the amount. "decompte.pdf" when nothing of the amount is left.
//   "12,5" -> "decompte-12,5.pdf"     "../x" -> "decompte-._x.pdf"
QString decomptePdfFileName(const QString &amountText);

// Writes the décompte as a one-page PDF to the file, whole or not at all
// (an earlier file of that name is replaced only once the new one is
// complete). DetailedError naming the file and the reason when it cannot.
void writeDecomptePdf(const Decompte &d, const QString &fileName);

// "Enregistrer le décompte en PDF...": a save dialog over `parent`, opening
// on decomptePdfFileName in the user's documents folder, then the file.
// Nothing when the user cancels.
void saveDecompteAsPdf(QWidget *parent, const Decompte &d);

// What asks the user where the PDF goes: given the window and the path it
// proposes, the path chosen, or an empty text when the user cancels. The
// window tests put their own in place of the save dialog; an empty function
// puts the dialog back.
using PdfFileChooser = std::function<QString(QWidget *parent, const QString &proposedPath)>;
void usePdfFileChooser(PdfFileChooser chooser);

// "Imprimer le décompte...": the platform's print dialog (the print module,
// loaded now if it is not yet), then the page. Nothing when the user cancels.
void printDecompte(QWidget *parent, const Decompte &d);

} // namespace tarvel
