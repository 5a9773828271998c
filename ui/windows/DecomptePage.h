#pragma once

#include <optional>

class QPagedPaintDevice;

namespace tarvel {

struct Decompte;

// How a décompte was fitted to its sheet.
struct DecompteFit {
    double freeTextScale = 1; // the user's texts (amount, heading, client), 1 unless they were too long
    double pageScale = 1;     // the whole page, 1 unless even the smallest free text did not fit
    double bottomMm = 0;      // where the last line ends, from the top of the paint area
    double sheetHeightMm = 0; // the height of the paint area
};

// The printed décompte: one page in French, laid out for A4 within margins
// of 18 mm, as a document a client may receive: the office's heading when
// it has one (name and address on the left, telephone, e-mail and identifier
// on the right); the title, the date and time, the client and the file
// reference when given, the amount as typed and as read; each schedule
// bracket by bracket (caption, base, rate, charge) with its total and the
// total's value in euros, and the fee notice when it is due; the VAT block
// and, beside it, the summary with the total to pay in bold and its value in
// euros; "Fait le <date>" with room to sign; at the foot of the sheet, in
// grey, the nineteen rates in force in four columns with their fingerprint, the program's
// version and build, and "Page 1/1". Every figure in French with its unit
// (FrenchFigures.h); the same words as decompteText, in the same order.
//
// Nothing is cut: a figure too wide for its column is drawn smaller, down to
// a smallest size, then wraps; the user's texts shrink and wrap as they
// must for the whole page to fit one sheet. Sets the device's page to A4
// portrait unless it is a printer whose page the user chose. Nothing when
// the device cannot be painted on (a file that cannot be opened).
std::optional<DecompteFit> paintDecompte(QPagedPaintDevice &device, const Decompte &d, bool keepPageSize = false);

} // namespace tarvel
