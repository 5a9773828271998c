#pragma once

#include <QString>

namespace tarvel {

struct MainWindowControls;

// What a screen reader is told about the main window's figures. Captions
// come from where the layout takes the ones it shows beside the panels (the
// bracket tables, the window's captions), page titles from the tab of each
// page, figures from the panels as they show them, blanks aside; only the
// words around them are written here.

// Gives each result panel an accessible description of what its figure is
// (its figure stays its name, what a reader speaks first): a bracket's base
// or charge by its row caption and column ("Tranche de 7 000,01 à 14 000 Fr
// : droit", "De 0 à 19 800 F : émolument"), a total or a VAT figure by its
// caption and page ("Résultat, Droit proportionnel", "Taxe, Calculs de TVA").
void describeResultPanels(const MainWindowControls &controls);

// The result of the page shown, in words, its figures with a decimal comma
// as French is spoken: "Droit proportionnel : 888,00 francs hors taxe"; on
// "Emoluments" the same, with ", avec avis" when the fee notice was shown;
// on "Calculs de TVA" "Calculs de TVA : taxe 182,93 francs, total 1070,93
// francs toutes taxes comprises".
QString resultOfPageShown(const MainWindowControls &controls, bool noticeShown);

// "Droit proportionnel : aucun résultat", for the page shown.
QString noResultOnPageShown(const MainWindowControls &controls);

} // namespace tarvel
