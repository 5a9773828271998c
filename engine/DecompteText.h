#pragma once

#include "Decompte.h"

#include <string>

namespace tarvel {

// The décompte as plain text, UTF-8, lines ending in "\n": the lines of its
// printed page in the order they are drawn, word for word, figures the
// French way with their units (FrenchFigures.h), the columns aligned with
// blanks (each character of the text counted as one column). The heading's
// and the client's lines only where they hold text.
//   Étude Durand
//   75011 Paris
//
//   Décompte des droits et émoluments
//   Date : 18/03/1998 14:05:22
//   Client : M. Martin
//   Somme : 100000 — lue : 100 000,00 F
//
//   Droit proportionnel
//   Tranche                                    Base    Taux     Droit
//   Tranche de 1 à 7 000 Fr :            7 000,00 F  3,60 %  252,00 F
//   ...
std::string decompteText(const Decompte &d);

} // namespace tarvel
