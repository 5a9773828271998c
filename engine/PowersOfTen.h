#pragma once

#include "Extended.h"

#include <cstdint>

namespace tarvel {

// The extended value nearest to 10^k for the exponents that scaling uses:
// 0..31, 32 * (1..15) and 512 * (1..9). Exact up to 10^27.
Extended powerOfTen(int k);

// The extended values nearest to 0.01 and 0.0001.
Extended oneHundredth();
Extended oneTenThousandth();

// a multiplied (multiply = true) or divided by 10^k, k >= 0, in up to three
// rounded steps: 10^(k mod 32), then 10^(32 * ((k div 32) mod 16)), then
// 10^(512 * (k div 512)), each step skipped when its power is 1. For
// k >= 5120 a product is infinite, which the caller turns into an overflow,
// and a quotient is 0.
//   scaleByPowerOfTen(125, 1, false) -> 12.5
Extended scaleByPowerOfTen(Extended a, std::int64_t k, bool multiply);

} // namespace tarvel
