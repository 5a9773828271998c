#pragma once

#include <cstdint>

namespace tarvel {

// An 80-bit extended value, computed in software so that every figure is the
// same on every processor and compiler: a sign, a 15-bit exponent biased by
// 16383 and a 64-bit significand whose integer bit is explicit.
//
// Every operation rounds its exact result to 64 significant bits, to nearest
// with ties to even. Overflow, division by zero and invalid operations raise
// FloatOverflow, FloatZeroDivide and FloatInvalidOperation (FloatError.h);
// underflow and inexact results are silent (results are rounded, subnormal
// results are produced where the exponent range ends).
//
// Operands that the x87 unit rejects as invalid (unnormals, pseudo-infinities,
// pseudo-NaNs) and NaNs raise FloatInvalidOperation in every operation;
// infinities propagate as on the x87 (inf + 1 = inf, inf - inf is invalid).
//
//   1 + 2^-64          -> 1                 (tie, to even)
//   1 + 3 * 2^-65      -> 1 + 2^-63
//   toInt64(2.5)       -> 2,  toInt64(3.5) -> 4,  toInt64(-2.5) -> -2
//   toInt64(2^63)      -> FloatInvalidOperation
//   maxFinite * 2      -> FloatOverflow
class Extended {
public:
    static constexpr int exponentBias = 16383;
    static constexpr std::uint16_t maxBiasedExponent = 0x7FFF;
    static constexpr int significandBits = 64;
    static constexpr std::uint64_t integerBit = std::uint64_t{1} << 63;

    constexpr Extended() = default; // +0

    static constexpr Extended fromParts(bool negative, std::uint16_t biasedExponent,
                                        std::uint64_t significand)
    {
        return Extended(static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biasedExponent & 0x7FFFu)),
                        significand);
    }
    // The 16-bit sign-and-exponent word and the significand, as stored in memory.
    static constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand)
    {
        return Extended(signExponent, significand);
    }

    constexpr bool negative() const { return (signExponent_ & 0x8000u) != 0; }
    constexpr std::uint16_t biasedExponent() const { return signExponent_ & 0x7FFFu; }
    constexpr std::uint16_t signExponent() const { return signExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    constexpr bool isZero() const { return biasedExponent() == 0 && significand_ == 0; }

    // Exact: every 64-bit integer fits the significand.
    static Extended fromInt64(std::int64_t value);
    // Rounded to nearest, ties to even; FloatInvalidOperation when the rounded
    // value lies outside [-2^63, 2^63 - 1], for infinities and NaNs.
    std::int64_t toInt64() const;

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);

    // Flips or clears the sign; exact, never raises.
    constexpr Extended operator-() const { return Extended(static_cast<std::uint16_t>(signExponent_ ^ 0x8000u), significand_); }
    constexpr Extended abs() const { return Extended(static_cast<std::uint16_t>(signExponent_ & 0x7FFFu), significand_); }

    // Ordered comparisons of the values: -0 equals +0. A NaN or invalid
    // operand raises FloatInvalidOperation.
    friend bool operator==(Extended a, Extended b);
    friend bool operator<(Extended a, Extended b);
    friend bool operator<=(Extended a, Extended b);
    friend bool operator>(Extended a, Extended b) { return b < a; }
    friend bool operator>=(Extended a, Extended b) { return b <= a; }

    // The same bits (not the same value: +0 and -0 differ here).
    constexpr bool sameBits(Extended other) const
    {
        return signExponent_ == other.signExponent_ && significand_ == other.significand_;
    }

private:
    constexpr Extended(std::uint16_t signExponent, std::uint64_t significand)
        : signExponent_(signExponent), significand_(significand) {}

    std::uint16_t signExponent_ = 0;
    std::uint64_t significand_ = 0;
};

} // namespace tarvel
