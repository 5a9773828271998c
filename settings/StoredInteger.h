#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// The integer that a stored text holds, as readInteger reads it, or nothing
// when the text is not an integer of this form or lies outside the signed
// 32-bit range:
//   - "0x" or "0X" followed by one or more hexadecimal digits, nothing else;
//   - otherwise leading blanks, an optional "+" or "-", then decimal digits,
//     or "$" and hexadecimal digits; nothing may follow the digits.
//   "12" -> 12      "   12" -> 12     "+12" -> 12      "-8" -> -8
//   "0x1F" -> 31    "0X1f" -> 31      "$1F" -> 31      "-$1F" -> -31
//   "2147483647" -> 2147483647        "-2147483648" -> -2147483648
//   "" "abc" "12abc" "12 " "- 8" "0x" " 0x1F" "2147483648" "$80000000" -> nothing
std::optional<std::int32_t> parseStoredInteger(std::string_view text);

// The text under which an integer is stored: decimal, a leading "-" for
// negatives, no sign for positives, no leading zeros.
//   -8 -> "-8"      0 -> "0"      300 -> "300"
std::string storedIntegerText(std::int32_t value);

} // namespace tarvel
