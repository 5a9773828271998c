#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// A figure as the window shows it, read as a whole number of cents, exactly:
// blanks around it, an optional "-", digits, "." and two digits; nothing
// else. No figure when the text is not of that form or the count does not
// fit 18 digits.
//   "   888.00" -> 88800     "-0.50" -> -50     "-0.00" -> 0
//   "12,50", "1.5", "(trop grand pour être affiché)" -> none
std::optional<std::int64_t> centsOfMoneyText(std::string_view text);

// A count of cents as the window writes it, without padding: "-" when it is
// negative, the francs, "." and two digits.
//   88800 -> "888.00"     -50 -> "-0.50"     0 -> "0.00"
std::string moneyTextOfCents(std::int64_t cents);

// The sum of figures, added exactly in cents, as a money text; the empty
// text when one of them is not a figure.
//   {"888.00", "3178.00", "182.93"} -> "4248.93"
std::string sumOfMoneyTexts(std::initializer_list<std::string_view> figures);

} // namespace tarvel
