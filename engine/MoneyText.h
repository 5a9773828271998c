#pragma once

#include "Extended.h"

#include <cstdint>
#include <string>

namespace tarvel {

// x * 10000, rounded to an integer with ties to even.
// FloatInvalidOperation beyond the signed 64-bit range (|x| from about
// 922337203685477.58 up).
//   0.03125 -> 312      0.09375 -> 938
std::int64_t roundToTenThousandths(Extended x);

// The one writing of a figure as text: rounded to ten-thousandths (ties to
// even), then to two decimals (halves away from zero), "." as decimal point,
// no thousands separator, right-aligned with blanks in at least 9 characters.
// FloatInvalidOperation as roundToTenThousandths.
//   0      -> "     0.00"     0.125  -> "     0.13"    -0.004 -> "    -0.00"
//   -5     -> "    -5.00"     999999.995 typed -> "1000000.00"
std::string MoneyText(Extended x);

} // namespace tarvel
