#pragma once

// 128-bit helpers for the software extended arithmetic: a 64 x 64 -> 128
// multiply and a 128 / 64 division. Two implementations are always compiled:
// `portable` (plain 64-bit arithmetic, for compilers without a 128-bit
// integer, such as MSVC) and, where the compiler has `unsigned __int128`,
// `native`. The unqualified functions pick the fastest one available; the
// tests check that both agree.

#include <bit>
#include <cstdint>

namespace tarvel::wide {

// A 128-bit unsigned value as two 64-bit halves.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    friend constexpr bool operator==(const U128 &, const U128 &) = default;
};

struct QuotientRemainder {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;

    friend constexpr bool operator==(const QuotientRemainder &, const QuotientRemainder &) = default;
};

namespace portable {

// Schoolbook product of 32-bit halves.
inline U128 multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLo = a & 0xFFFFFFFFu;
    const std::uint64_t aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu;
    const std::uint64_t bHi = b >> 32;

    const std::uint64_t lowLow = aLo * bLo;
    const std::uint64_t highLow = aHi * bLo;
    const std::uint64_t lowHigh = aLo * bHi;
    const std::uint64_t highHigh = aHi * bHi;

    // Sum of the middle column; cannot overflow 64 bits.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

// One 32-bit quotient digit of (remainderHigh * 2^32 + nextDigit) / divisor,
// with divisor normalised (top bit set) and the true digit below 2^32
// (Knuth's algorithm D, step D3, for two-digit divisors).
inline std::uint64_t quotientDigit(std::uint64_t remainderHigh, std::uint64_t nextDigit,
                                   std::uint64_t divisor)
{
    constexpr std::uint64_t base = std::uint64_t{1} << 32;
    const std::uint64_t divisorHigh = divisor >> 32;
    const std::uint64_t divisorLow = divisor & 0xFFFFFFFFu;

    std::uint64_t digit = remainderHigh / divisorHigh;
    std::uint64_t partial = remainderHigh - digit * divisorHigh;
    // The estimate is at most two too large.
    while (digit >= base || digit * divisorLow > ((partial << 32) | nextDigit)) {
        --digit;
        partial += divisorHigh;
        if (partial >= base)
            break;
    }
    return digit;
}

// Requires dividend.hi < divisor, so that the quotient fits 64 bits.
inline QuotientRemainder divide(U128 dividend, std::uint64_t divisor)
{
    const int shift = std::countl_zero(divisor);
    const std::uint64_t normDivisor = divisor << shift;
    const std::uint64_t high = shift == 0 ? dividend.hi : (dividend.hi << shift) | (dividend.lo >> (64 - shift));
    const std::uint64_t low = dividend.lo << shift;

    const std::uint64_t upperDigit = quotientDigit(high, low >> 32, normDivisor);
    const std::uint64_t middle = (high << 32) + (low >> 32) - upperDigit * normDivisor; // exact mod 2^64
    const std::uint64_t lowerDigit = quotientDigit(middle, low & 0xFFFFFFFFu, normDivisor);
    const std::uint64_t remainder = (middle << 32) + (low & 0xFFFFFFFFu) - lowerDigit * normDivisor;
    return {(upperDigit << 32) | lowerDigit, remainder >> shift};
}

} // namespace portable

#if defined(__SIZEOF_INT128__)
#define TARVEL_HAS_NATIVE_INT128 1

namespace native {

__extension__ typedef unsigned __int128 uint128;

inline U128 multiply(std::uint64_t a, std::uint64_t b)
{
    const uint128 product = static_cast<uint128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}

// Requires dividend.hi < divisor, so that the quotient fits 64 bits.
inline QuotientRemainder divide(U128 dividend, std::uint64_t divisor)
{
    const uint128 value = (static_cast<uint128>(dividend.hi) << 64) | dividend.lo;
    return {static_cast<std::uint64_t>(value / divisor), static_cast<std::uint64_t>(value % divisor)};
}

} // namespace native

inline U128 multiply(std::uint64_t a, std::uint64_t b) { return native::multiply(a, b); }
inline QuotientRemainder divide(U128 dividend, std::uint64_t divisor) { return native::divide(dividend, divisor); }

#else
#define TARVEL_HAS_NATIVE_INT128 0

inline U128 multiply(std::uint64_t a, std::uint64_t b) { return portable::multiply(a, b); }
inline QuotientRemainder divide(U128 dividend, std::uint64_t divisor) { return portable::divide(dividend, divisor); }

#endif

} // namespace tarvel::wide
