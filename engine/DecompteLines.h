#pragma once

#include "Decompte.h"

#include <string>
#include <vector>

namespace tarvel {

// The sentences of the décompte that hold figures or the user's texts, as
// its page and its text both write them: French figures with their units
// (FrenchFigures.h), the user's texts verbatim.

// The heading's lines that are not empty, in order: the name, the address
// lines, "Tél. : …", "Courriel : …", the identifier. None for an empty heading.
// The page sets them in two groups side by side: the office's (the name and
// the address) and the lines that reach it (the rest).
std::vector<std::string> headingLines(const DecompteHeading &heading);
std::vector<std::string> officeLines(const DecompteHeading &heading);
std::vector<std::string> contactLines(const DecompteHeading &heading);

// "Client : …" and "Référence : …", each when it is not empty.
std::vector<std::string> clientLines(const DecompteClient &client);

// "Somme : 100000 — lue : 100 000,00 F": the amount as typed, then as read.
std::string amountLine(const Decompte &d);

// The VAT rate that the recalculation applied, "20,60 %", then, when the
// chosen label does not read as that number, the label itself:
// "19,00 % (taux saisi : 19,6 %)". Empty when no rate was chosen.
std::string vatRateText(const DecompteVat &vat);

// How the euro figures were made:
// "Conversion au taux fixe de 1 € = 6,55957 F, au centime le plus proche".
std::string conversionLine();

// "Date : 18/03/1998 14:05:22", under the title.
std::string dateLine(const DecompteStamp &stamp);

// "Fait le 18/03/1998".
std::string doneOnLine(const DecompteStamp &stamp);

// "Taux en vigueur (empreinte bf71b909)".
std::string ratesHeadingLine(const DecompteStamp &stamp);

// "Tarvel v1.2a, construction interne 1.2.1.3".
std::string versionLine(const DecompteStamp &stamp);

} // namespace tarvel
