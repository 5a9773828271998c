#pragma once

// Shared pieces of the software extended arithmetic: the operand categories,
// the unpacked form of finite values and the one round-and-pack funnel that
// every rounded result goes through. Internal to the engine.

#include "Extended.h"
#include "FloatError.h"
#include "Wide128.h"

#include <bit>
#include <cstdint>

namespace tarvel::extended_detail {

inline constexpr std::int32_t exponentBias = Extended::exponentBias;
inline constexpr std::int32_t maxExponent = Extended::maxBiasedExponent; // infinities and NaNs
inline constexpr std::uint64_t integerBit = Extended::integerBit;
// The bits below the last kept one are held as a 64-bit fraction of an ulp,
// with any further non-zero bit folded into its lowest bit: this is one half.
inline constexpr std::uint64_t halfUlp = std::uint64_t{1} << 63;

enum class Category {
    Zero,
    Finite,      // normal, denormal or pseudo-denormal
    Infinity,
    Unsupported, // NaNs, unnormals, pseudo-infinities, pseudo-NaNs: always invalid
};

// A finite non-zero value with its integer bit set:
// value = sig / 2^63 * 2^(exp - exponentBias). Denormals unpack to exponents
// of 0 or less.
struct Unpacked {
    bool sign = false;
    std::int32_t exp = 0;
    std::uint64_t sig = 0;
};

[[noreturn]] inline void raiseInvalid() { raiseFloatFault(FloatFault::InvalidOperation); }

// Normal encoding: exponent 1..0x7FFE with the integer bit set. The fast
// paths of every operation take these without unpacking.
inline bool isNormal(Extended x)
{
    return static_cast<std::uint16_t>(x.biasedExponent() - 1u) < maxExponent - 1 && (x.significand() & integerBit) != 0;
}

inline Category categorize(Extended x)
{
    const std::uint16_t exp = x.biasedExponent();
    const std::uint64_t sig = x.significand();
    if (exp == maxExponent)
        return sig == integerBit ? Category::Infinity : Category::Unsupported;
    if (exp == 0)
        return sig == 0 ? Category::Zero : Category::Finite;
    return (sig & integerBit) != 0 ? Category::Finite : Category::Unsupported;
}

// Requires categorize(x) == Category::Finite. A denormal or pseudo-denormal
// is read with exponent 1, as the x87 unit does, then normalised.
inline Unpacked unpackFinite(Extended x)
{
    std::int32_t exp = x.biasedExponent();
    std::uint64_t sig = x.significand();
    if (exp == 0) {
        const int shift = std::countl_zero(sig);
        sig <<= shift;
        exp = 1 - shift;
    }
    return {x.negative(), exp, sig};
}

inline Extended zero(bool sign) { return Extended::fromParts(sign, 0, 0); }
inline Extended infinity(bool sign) { return Extended::fromParts(sign, Extended::maxBiasedExponent, integerBit); }

// Round to nearest, ties to even, given the last kept bit and the extra bits.
inline bool roundsUp(std::uint64_t sig, std::uint64_t extra)
{
    return extra > halfUlp - (sig & 1);
}

// x >> count, with every bit shifted out folded into the lowest bit, so that
// a later rounding still sees whether the value was exact. count >= 1.
inline wide::U128 shiftRightJam(wide::U128 x, std::int32_t count)
{
    if (count < 64) {
        const bool lost = (x.lo << (64 - count)) != 0;
        return {x.hi >> count, (x.hi << (64 - count)) | (x.lo >> count) | (lost ? 1u : 0u)};
    }
    if (count == 64)
        return {0, x.hi | (x.lo != 0 ? 1u : 0u)};
    if (count < 128) {
        const bool lost = (x.hi << (128 - count)) != 0 || x.lo != 0;
        return {0, (x.hi >> (count - 64)) | (lost ? 1u : 0u)};
    }
    return {0, (x.hi | x.lo) != 0 ? 1u : 0u};
}

// The part of the funnel for results that may be subnormal or overflow.
Extended roundPackOutOfRange(bool signZ, std::int32_t expZ, std::uint64_t sigZ, std::uint64_t extraZ);

// The one rounding of every finite non-zero result: sigZ has its integer bit
// set, extraZ holds the bits below it (halfUlp = exactly one half). Rounds
// to 64 bits, ties to even; denormalises below exponent 1; an overflow
// raises FloatOverflow.
inline Extended roundPack(bool signZ, std::int32_t expZ, std::uint64_t sigZ, std::uint64_t extraZ)
{
    // Normal result whose rounding cannot reach the infinity exponent.
    if (static_cast<std::uint32_t>(expZ - 1) >= static_cast<std::uint32_t>(maxExponent - 2)) [[unlikely]]
        return roundPackOutOfRange(signZ, expZ, sigZ, extraZ);
    if (roundsUp(sigZ, extraZ)) {
        ++sigZ;
        if (sigZ == 0) { // carried out: 1.111...1 rounded to 10.000...0
            sigZ = integerBit;
            ++expZ;
        }
    }
    return Extended::fromParts(signZ, static_cast<std::uint16_t>(expZ), sigZ);
}

} // namespace tarvel::extended_detail
