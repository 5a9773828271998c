#pragma once

#include <string>
#include <string_view>

namespace tarvel {

// Figures on paper, the French way: the window's own digits, rewritten, never
// recomputed. Plain text work, the same bytes on every system: no locale.
namespace french {

// Between groups of three digits: U+202F NARROW NO-BREAK SPACE.
inline constexpr std::string_view groupSeparator = "\u202F";
// Between a figure and its unit: U+00A0 NO-BREAK SPACE.
inline constexpr std::string_view unitSeparator = "\u00A0";

} // namespace french

// A figure as the window writes it (blanks around it, an optional "-",
// digits, optionally "." and digits) with its integer digits in groups of
// three and a decimal comma. Any other text comes back as it is, without
// its padding blanks.
//   "  34000.00" -> "34 000,00"    "-1234.5" -> "-1 234,5"    "999.00" -> "999,00"
//   "6.55957" -> "6,55957"         "(trop grand pour être affiché)" -> itself
// (the blanks inside the figures above are U+202F).
std::string frenchFigure(std::string_view shown);

// The French figure followed by a no-break space and its unit: " F", " €",
// " %". A text that is no figure gets no unit.
//   "34000.00" -> "34 000,00 F"    "5183.27" -> "5 183,27 €"    "3.60" -> "3,60 %"
std::string francs(std::string_view shown);
std::string euros(std::string_view shown);
std::string percentage(std::string_view shown);

// A caption with every number in it written as frenchFigure writes it: a
// number is a run of digits, blanks each followed by exactly three digits,
// and "." or "," followed by digits.
//   "De 19800.01 à 39 600 F"            -> "De 19 800,01 à 39 600 F"
//   "Tranche de 7 000,01 à 14 000 Fr :" -> "Tranche de 7 000,01 à 14 000 Fr :"
std::string frenchCaption(std::string_view caption);

// Whether two decimal texts ("." or "," as their decimal separator, an
// optional sign) are the same number: "19.6" and "19,60" are, "19,6" and
// "19.00" are not. A text that is not such a number equals none.
bool sameDecimalNumber(std::string_view a, std::string_view b);

} // namespace tarvel
