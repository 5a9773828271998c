#pragma once

// Seeded random extended operands aimed at the hard cases: ties, carries,
// cancellation, the ends of the exponent range, subnormals, special and
// invalid encodings, and integers at the limits of int64. Built on the raw
// output of mt19937_64 only, so that a seed replays on every library.

#include "Extended.h"

#include <cstdint>
#include <random>
#include <utility>

namespace tarvel::testsupport {

enum class BinaryOperation { Add, Subtract, Multiply, Divide };

class ExtendedSampler {
public:
    explicit ExtendedSampler(std::uint64_t seed) : rng_(seed) {}

    // Any encoding, finite normal values most of the time.
    Extended operand();
    // Two operands whose exponents and significands are related so that the
    // operation meets ties, cancellation, subnormal results and overflow.
    std::pair<Extended, Extended> operandsFor(BinaryOperation operation);
    // Equal, nearly equal and unrelated pairs, equal values with different
    // encodings included.
    std::pair<Extended, Extended> comparisonOperands();
    // Values around +-2^63, halves and random magnitudes up to 2^64.
    Extended integerConversionOperand();
    std::int64_t int64Value();

private:
    std::uint64_t next() { return rng_(); }
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }
    bool oneIn(std::uint64_t n) { return below(n) == 0; }
    bool coin() { return (next() & 1) != 0; }

    std::uint64_t significand();
    std::int32_t exponent();
    std::int32_t edgeExponentB(BinaryOperation operation, std::int32_t expA);
    Extended special();
    Extended finite(bool sign, std::int32_t exp, std::uint64_t sig);
    std::pair<Extended, Extended> exactQuotientOperands();

    std::mt19937_64 rng_;
};

} // namespace tarvel::testsupport
