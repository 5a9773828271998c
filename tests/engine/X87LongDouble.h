#pragma once

// The bits of an Extended laid out as an x87 long double (significand, then
// sign and exponent), for comparing the software arithmetic with the hardware
// where long double is that format (LDBL_MANT_DIG == 64).

#include "Extended.h"

#include <cstdint>
#include <cstring>

namespace tarvel::testsupport {

inline long double toLongDouble(Extended x)
{
    unsigned char bytes[sizeof(long double)] = {};
    const std::uint64_t significand = x.significand();
    const std::uint16_t signExponent = x.signExponent();
    std::memcpy(bytes, &significand, sizeof significand);
    std::memcpy(bytes + 8, &signExponent, sizeof signExponent);
    long double result;
    std::memcpy(&result, bytes, sizeof result);
    return result;
}

} // namespace tarvel::testsupport
