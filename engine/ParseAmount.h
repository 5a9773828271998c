#pragma once

#include "Real48.h"

#include <string_view>

namespace tarvel {

// The one reading of a number from text. Never rejects a text.
//
// A well-formed text is: spaces (code 32 only), an optional "+" or "-",
// digits, optionally "." and digits, optionally "E"/"e", an optional sign and
// at least one digit, then the end. It reads as the extended value of
// digits x 10^(exponent - fraction digits), scaled by powerOfTen steps, then
// narrowed to Real48.
//
// Any other text reads as its longest well-formed prefix, with that prefix's
// sign, decimal point and exponent; the empty prefix reads 0.
//   ""        -> 0        " 7"     -> 7         "12.5"   -> 12.5
//   "12,50"   -> 12       "12.5x"  -> 12.5      "-12,5"  -> -12
//   "1.5e2x"  -> 150      "1.2.3"  -> 1.2       "3e"     -> 3
//   "- 5"     -> 0        "\t5"    -> 0         "1e-40"  -> 0
//   "1e39", "0e5120"      -> FloatOverflow
// The text is taken as bytes; any byte outside the form ends the prefix.
Real48 parseAmount(std::string_view text);

} // namespace tarvel
