#pragma once

#include <cstdint>
#include <string>

namespace tarvel {

// The two ways MoneyText writes a ten-thousandths count. By digits: the
// count times 0.0001 in extended precision, scaled below 16, written as 18
// digits of s * 10^17 and rounded at the second decimal (the defining form,
// used for every count). By cents: the count rounded to cents with halves away
// from zero (the same text for every count below 10^18 in magnitude, faster).
std::string moneyTextByDigits(std::int64_t count);
std::string moneyTextByCents(std::int64_t count);

} // namespace tarvel
