#pragma once

#include "RateSet.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

struct VatResult {
    std::string taxText;   // for Panel12
    std::string totalText; // for Panel13
};

// The tax on a base text at one of the five VAT rates: base = parseAmount of
// the text; tax = percentageOf(rate, base), stored as Real48; total = base + tax,
// not stored. No result when the choice index is outside 0..4 (-1 included),
// after the base has been read.
//   "100",  0 -> "    20.60", "   120.60"
//   "-100", 0 -> "   -20.60", "  -120.60"
std::optional<VatResult> computeVat(std::string_view baseText, int choiceIndex, const RateSet &rates);

} // namespace tarvel
