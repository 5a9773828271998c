#pragma once

#include "Decompte.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

// The décompte as a table for spreadsheets and word processors: the amount
// read; each schedule's heading row, one row a bracket (caption, base, rate,
// charge), its total and the total's value in euros, and the fee notice when
// it is due; the VAT rows (the rate applied, and the label typed when it reads
// otherwise), with the total's value in euros; the summary: the three figures
// paid, the total to pay, its value in euros and the conversion rate.
struct DecompteCell {
    std::string text;
    bool number = false; // a figure: written as a plain number
};

struct DecompteRow {
    std::vector<DecompteCell> cells;
    bool heading = false;
};

std::vector<DecompteRow> decompteRows(const Decompte &d);

// A figure as a plain number, one that pastes as a number: without its
// padding blanks or percent sign, its "." written as the decimal separator
// given (the user's).
//   "   888.00", ","  -> "888,00"
//   "  20.60 %", "."  -> "20.60"
std::string plainNumber(std::string_view shown, std::string_view decimalSeparator);

// The rows as tab-separated text: cells joined by tabs, each row ending in
// "\n"; a tab or line break inside a cell becomes a blank.
std::string decompteTsv(const Decompte &d, std::string_view decimalSeparator);

// The rows as an HTML table, figures right-aligned, text escaped, in a whole
// HTML document that declares its encoding (UTF-8).
std::string decompteHtml(const Decompte &d, std::string_view decimalSeparator);

} // namespace tarvel
