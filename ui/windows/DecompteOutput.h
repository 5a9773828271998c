#pragma once

#include "PrintModuleLoader.h"

#include <QString>

#include <functional>

class QLocale;
class QWidget;

namespace tarvel {

struct Decompte;
struct DecompteClient;
struct DecompteDateTexts;

// The texts of the moment a décompte is dated by (SOURCE_DATE_EPOCH, in UTC,
// when it is set (DecompteStamp.h), else now): the locale's short date and
// long time, as the about box writes its build date, and the date alone.
DecompteDateTexts decompteDateTexts(const QLocale &locale);

// "decompte-<reference>-<amount>.pdf" for the client's file reference and
// the amount as typed, a single safe file name. Each part by the same rule:
// blanks around it dropped; letters, digits and "+,-._" kept (a run of dots
// as one dot, none at the end), every other character as "_"; at most 40
// characters of it; a part of which nothing is left is left out, with its
// "-". "decompte.pdf" when nothing of either is left.
//   "12,5"              -> "decompte-12,5.pdf"     "../x" -> "decompte-._x.pdf"
//   "12,5", "2024/42"   -> "decompte-2024_42-12,5.pdf"
QString decomptePdfFileName(const QString &amountText, const QString &reference = {});

// Writes the décompte as a one-page PDF to the file, whole or not at all
// (an earlier file of that name is replaced only once the new one is
// complete). DetailedError naming the file and the reason when it cannot.
void writeDecomptePdf(const Decompte &d, const QString &fileName);

// What asks the user where the PDF goes: given the window and the path it
// proposes, the path chosen, or an empty text when the user cancels.
using PdfFileChooser = std::function<QString(QWidget *parent, const QString &proposedPath)>;

// The program's chooser: the platform's save dialog over `parent`, opening
// on the proposed path, for PDF documents.
QString askForPdfFile(QWidget *parent, const QString &proposedPath);

// "Enregistrer le décompte en PDF...": for whom (askForClient, opening on
// `client`, which keeps what the user typed), then `chooseFile` over
// `parent`, proposing decomptePdfFileName in the user's documents folder,
// then the file. Nothing when the user cancels either.
void saveDecompteAsPdf(QWidget *parent, Decompte d, DecompteClient &client, const PdfFileChooser &chooseFile);

// "Imprimer le décompte...": for whom (as saveDecompteAsPdf asks it), then
// the print dialog of the service that `printService` gives (the print
// module's, loaded now if it is not yet), then the page. Nothing when the
// user cancels either dialog.
void printDecompte(QWidget *parent, Decompte d, DecompteClient &client, const PrintServiceSource &printService);

} // namespace tarvel
