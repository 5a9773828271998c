/*
 * Holds the product name, the version suffix and the application title as compile-time text
 * constants.
 */
#pragma once

#include <string_view>

namespace tarvel::program {

inline constexpr std::string_view productName = "Tarvel";
inline constexpr std::string_view versionText = " v1.2a"; // leading blank intended
inline constexpr std::string_view applicationTitle = "Calcul de Droit proportionnel et des Emoluments";

} // namespace tarvel::program
