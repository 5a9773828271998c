/*
 * Converts between extended values and signed 64-bit integers. fromInt64 is exact, and toInt64
 * rounds to nearest with ties to even. toInt64 raises an invalid-operation fault for infinities,
 * unsupported encodings and results outside the int64 range, where -2^63 is still allowed.
 */
#include "Extended.h"

#include "ExtendedInternal.h"

// Conversions between extended values and 64-bit integers.

namespace tarvel {

namespace {

using namespace extended_detail;

// |x| = sig * 2^(unbiasedExp - 63) rounded to an integer, ties to even.
// Requires unbiasedExp <= 63; the result may be 2^63.
std::uint64_t roundedIntegerMagnitude(std::int32_t unbiasedExp, std::uint64_t sig)
{
    if (unbiasedExp >= 63)
        return sig; // already an integer
    if (unbiasedExp < -1)
        return 0; // below one half
    const int fractionBits = 63 - unbiasedExp; // 1..64
    // A shift by 64 is undefined, hence the special case. At unbiasedExp -1 the value lies in
    // [0.5, 1), so the whole significand is fraction and exactly 0.5 rounds to the even 0.
    const std::uint64_t integerPart = fractionBits == 64 ? 0 : sig >> fractionBits;
    const std::uint64_t fraction = sig << (64 - fractionBits);
    return integerPart + (roundsUp(integerPart, fraction) ? 1 : 0);
}

} // namespace

Extended Extended::fromInt64(std::int64_t value)
{
    if (value == 0)
        return Extended();
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    // For 10, countl_zero gives 60, so sig is 10 << 60 (1.25 * 2^63) and the exponent is bias + 3:
    // 1.25 * 2^3 = 10.
    return roundPack(negative, exponentBias + 63 - shift, magnitude << shift, 0);
}

std::int64_t Extended::toInt64() const
{
    switch (categorize(*this)) {
    case Category::Zero:
        return 0;
    case Category::Infinity:
    case Category::Unsupported:
        raiseInvalid();
    case Category::Finite:
        break;
    }
    const Unpacked x = unpackFinite(*this);
    const std::int32_t unbiasedExp = x.exp - exponentBias;
    // An unbiased exponent above 63 means |x| >= 2^64.
    if (unbiasedExp > 63)
        raiseInvalid();
    const std::uint64_t magnitude = roundedIntegerMagnitude(unbiasedExp, x.sig);
    const std::uint64_t limit = x.sign ? integerBit : integerBit - 1; // 2^63 or 2^63 - 1
    if (magnitude > limit)
        raiseInvalid();
    return static_cast<std::int64_t>(x.sign ? 0 - magnitude : magnitude);
}

} // namespace tarvel
