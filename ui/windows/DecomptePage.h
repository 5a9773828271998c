#pragma once

class QPagedPaintDevice;

namespace tarvel {

struct Decompte;

// The printed décompte: one page in French, laid out for A4 within margins
// of 18 mm, as a document a client may receive: the title, the date and
// time, the amount as typed and as read; each schedule bracket by bracket
// (caption, base, rate, charge) with its total, and the fee notice when it
// is due; the VAT block; at the foot, the nineteen rates in force with their
// fingerprint, and the program's version and internal build. The same lines
// as decompteText, in the same order. Sets the device's page to A4 portrait
// unless it is a printer whose page the user chose. Returns false when the
// device cannot be painted on (a file that cannot be opened).
bool paintDecompte(QPagedPaintDevice &device, const Decompte &d, bool keepPageSize = false);

} // namespace tarvel
