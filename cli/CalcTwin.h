#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace tarvel {

class RateSet;
class SettingsStore;

// tarvel-calc [OPTION]... [AMOUNT]...
//
// Prints, for each amount (each argument that is not an option, or else each
// line of `in`), one line of JSON with what a freshly opened main window
// shows once the amount is typed into Saisie: with the rates stored in
// `store` brought in as the window brings them in at start-up, then each
// --rate applied in order. Options may come anywhere (GNU style): "--" ends
// them, "-5" is an amount, "--vat 2" and "--vat=2" are the same.
//
// Returns the exit status: 0; 1 when `in` cannot be read or `out` written
// (it stops at once, message on `err`); 2 for a bad option, or a stored value
// or a --rate text that raises an error (message on `err`, nothing on `out`).
int runCalcTwin(std::span<const std::string_view> args, std::istream &in, std::ostream &out,
                std::ostream &err, const SettingsStore &store);

// The JSON line (without its line feed) for one amount.
std::string recalculationLine(std::string_view amount, const RateSet &rates, int sourceIndex,
                              int vatChoiceIndex);

} // namespace tarvel
