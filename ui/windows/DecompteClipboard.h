#pragma once

class QLocale;

namespace tarvel {

struct Decompte;

// Which total "Copier le total" copies: that of the page shown.
enum class TotalOf { Duty, Fees, Vat }; // Res1, Res2, Panel13

// The total as a plain number with the locale's decimal separator and no
// blanks, which pastes as a number: "888,00" with French settings, "888.00"
// with C. The clipboard holds that text alone.
void copyTotal(const Decompte &d, TotalOf total, const QLocale &locale);

// The whole breakdown as a table: tab-separated plain text, numbers as
// copyTotal writes them, and an HTML table of the same rows for word
// processors.
void copyDetail(const Decompte &d, const QLocale &locale);

} // namespace tarvel
