#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace tarvel {

// tarvel-calc [--rate NAME=TEXT]... [--vat INDEX] [--source INDEX] [AMOUNT]...
//
// Prints, for each amount (each argument after the options, or else each line
// of `in`), one line of JSON with what a freshly opened main window shows
// once the amount is typed into Saisie. Returns the exit status: 0, or 2 for a
// bad option (message on `err`, nothing on `out`).
int runCalcTwin(std::span<const std::string_view> args, std::istream &in, std::ostream &out,
                std::ostream &err);

// The JSON line (without its line feed) for one amount.
class RateSet;
std::string recalculationLine(std::string_view amount, const RateSet &rates, int sourceIndex,
                              int vatChoiceIndex);

} // namespace tarvel
