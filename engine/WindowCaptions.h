#pragma once

#include <array>
#include <string_view>

// The main window's captions that its figures are read by, UTF-8: the window
// shows them, and every other view of the figures (the décompte, its text and
// table forms) names the figures with the same words. The bracket rows'
// captions are in the bracket tables (BracketSchedule.cpp).
namespace tarvel::caption {

// The three pages.
inline constexpr std::string_view dutyPage = "Droit proportionnel";
inline constexpr std::string_view feePage = "Emoluments";
inline constexpr std::string_view vatPage = "Calculs de TVA";

// The total of the pages "Droit proportionnel" and "Emoluments", left of
// the figure; "Fr HT" stands right of it.
inline constexpr std::string_view pageTotal = "Résultat :";

// The page "Calculs de TVA": its three figures, then its two radio groups.
inline constexpr std::string_view vatBase = "Source (HT) :";
inline constexpr std::string_view vatTax = "Taxe :";
inline constexpr std::string_view vatTotal = "Résultat (TTC) :";
inline constexpr std::string_view vatChoices = "Taux de TVA";
inline constexpr std::string_view sources = "Source";
inline constexpr std::array<std::string_view, 2> sourceItems{"Droit Proportionnel", "Emoluments"};

} // namespace tarvel::caption
