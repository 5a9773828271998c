#pragma once

#include "Extended.h"

#include <cstdint>

namespace tarvel {

// The extended value nearest to 10^k (ties to even) for the exponents that
// scaling uses: 0..31, 32 * (1..15) and 512 * (1..9). Exact up to 10^27; any
// other k raises FloatInvalidOperation.
Extended powerOfTen(int k);

// The extended values nearest to 0.01 and 0.0001.
Extended oneHundredth();
Extended oneTenThousandth();

// a multiplied (multiply = true) or divided by 10^k, k >= 0, in up to three
// rounded steps: 10^(k mod 32), always, even when it is 1; then
// 10^(32 * ((k div 32) mod 16)) and 10^(512 * (k div 512)), each skipped when
// its power is 1. From k = 5120 on, past the largest power held, a product
// raises FloatOverflow whatever a is (0 included) and a quotient is a zero
// with the sign of a.
//   scaleByPowerOfTen(125, 1, false)   -> 12.5
//   scaleByPowerOfTen(0, 5120, true)   -> FloatOverflow
//   scaleByPowerOfTen(-7, 5120, false) -> -0
Extended scaleByPowerOfTen(Extended a, std::int64_t k, bool multiply);

} // namespace tarvel
