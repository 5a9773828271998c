#pragma once

#include "Decompte.h"

#include <string>

namespace tarvel {

// The décompte as plain text, UTF-8, lines ending in "\n": the lines of its
// printed page in the same order, the columns aligned with blanks (each
// character of the text counted as one column).
//   Décompte des droits et émoluments
//   Date : 18/03/1998 14:05:22
//   Somme : 100000 — lue : 100000.00
//
//   Droit proportionnel
//   Tranche                                 Base    Taux   Droit
//   Tranche de 1 à 7 000 Fr :            7000.00  3.60 %  252.00
//   ...
std::string decompteText(const Decompte &d);

} // namespace tarvel
