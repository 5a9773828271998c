#pragma once

#include "StoredValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// The text part of a value line ("name=text"): what follows the first "=".
//
// Plain form: the text exactly as it stands, blanks, ";", "," and "\"
// included:   "    20.60" -> "    20.60"     "12,5 ; x" -> "12,5 ; x"
//
// Escaped form, as earlier versions wrote every value, and as Tarvel writes
// a text that the plain form cannot hold: it is used when the text starts
// with '"' or '@', or when the name of the line is written with "%"
// escapes. Inside double quotes everything is kept; outside them blanks at
// either end are dropped, ";" starts a comment, and "," separates the items
// of a list, which reads as its items joined with ",". Backslash escapes:
// \\ \" \' \? \a \b \f \n \r \t \v, \x and hexadecimal digits, \ and octal
// digits (a UTF-16 code unit each); a backslash before any other character
// is dropped. Then a text that starts with "@" may carry a type (see
// typedValue).
//   "\"    20.60\""  -> "    20.60"       "a\\\"b" -> "a\"b"
//   "1, 5"           -> "1,5"              "x ; comment" -> "x"
//   "@@abc"          -> "@abc"             "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)" -> WrongType
StoredValue readValueText(std::string_view field, bool nameIsEscaped);

// What Tarvel writes after the "=" for `text` (that holds no zero
// character): the text itself where the plain form holds it and the name is
// plain; otherwise the text in double quotes, with \\, \", \n and \r, and a
// leading "@" doubled. Nothing when the text must be quoted but is not valid
// UTF-8, which the escaped form cannot hold.
//   "    20.60" -> "    20.60"      "\"x\"" -> "\"\\\"x\\\"\""
//   "a\nb"      -> "\"a\\nb\""      "@home" -> "\"@@home\""
std::optional<std::string> valueTextField(std::string_view text, bool nameIsEscaped);

} // namespace tarvel
