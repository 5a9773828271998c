/*
 * Draws seeded random extended operands and operand pairs aimed at rounding ties, long carries,
 * cancellation, the ends of the exponent range and non-canonical encodings. The public samplers
 * build on exponent(), significand() and special(), and pass every computed exponent through
 * finite(). finite() clamps an exponent above the finite range and denormalises one below 1, so
 * callers may aim exponents past either end. All helpers consume the same mt19937_64 stream, so
 * the values a seed gives depend on the order of the calls.
 */
#include "ExtendedSampler.h"

#include <bit>
#include <limits>

namespace tarvel::testsupport {

namespace {

constexpr std::int32_t bias = Extended::exponentBias;
constexpr std::int32_t maxFiniteExp = Extended::maxBiasedExponent - 1;
constexpr std::uint64_t top = Extended::integerBit;
constexpr std::uint64_t allOnes = ~std::uint64_t{0};

} // namespace

// Integer bit set; patterns after berkeley-testfloat's: few significant
// bits (exact results, hence ties), runs of ones (carries), values next to
// the ends of the binade.
std::uint64_t ExtendedSampler::significand()
{
    // Eight equal cases, the last three a fully random significand. Case 0 masks with a shift of
    // 24..63, keeping the top 40 down to 1 bits; a shift of 63 leaves only the integer bit, a
    // power of two. Cases 2 and 3 give the 16 patterns just above 1.0 and just below 2.0.
    switch (below(8)) {
    case 0: // 1 to 40 significant bits
        return (top | next()) & (allOnes << (24 + below(40)));
    case 1: // a run of low ones
        return top | next() | (allOnes >> (1 + below(63)));
    case 2:
        return top + below(16);
    case 3:
        return allOnes - below(16);
    case 4: // one run of ones anywhere
        // With a and b drawn independently, the ones run from bit b up to bit 63 - a; the run is
        // empty when b > 63 - a, leaving only the integer bit.
        return top | ((allOnes >> below(64)) & (allOnes << below(64)));
    default:
        return top | next();
    }
}

std::int32_t ExtendedSampler::exponent()
{
    // Every case returns 1..maxFiniteExp: case 0 spans it uniformly, cases 1 and 2 cover its
    // lowest and highest 80 exponents, and the default, five draws in eight, covers bias - 70 ..
    // bias + 70.
    switch (below(8)) {
    case 0:
        return 1 + static_cast<std::int32_t>(below(maxFiniteExp));
    case 1:
        return 1 + static_cast<std::int32_t>(below(80));
    case 2:
        return maxFiniteExp - static_cast<std::int32_t>(below(80));
    default:
        return bias - 70 + static_cast<std::int32_t>(below(141));
    }
}

// An exponent below 1 gives a denormal (the significand shifted right), one
// above the finite range the largest finite exponent.
Extended ExtendedSampler::finite(bool sign, std::int32_t exp, std::uint64_t sig)
{
    if (exp > maxFiniteExp)
        return Extended::fromParts(sign, static_cast<std::uint16_t>(maxFiniteExp), sig);
    if (exp >= 1)
        return Extended::fromParts(sign, static_cast<std::uint16_t>(exp), sig);
    // Field 0 keeps the scale of field 1, so exp 0 shifts by 1 and exp -62 by 63, and the dropped
    // bits are truncated. A shift of 64 or more would be undefined on a 64-bit value, so it gives
    // 0 instead.
    const std::int32_t shift = 1 - exp;
    sig = shift < 64 ? sig >> shift : 0;
    if (sig == 0)
        sig = 1 + below(3);
    return Extended::fromParts(sign, 0, sig);
}

Extended ExtendedSampler::special()
{
    const bool sign = coin();
    const std::uint16_t anyFiniteExp = static_cast<std::uint16_t>(1 + below(maxFiniteExp));
    switch (below(10)) {
    case 0:
        return Extended::fromParts(sign, 0, 0);
    case 1:
        return Extended::fromParts(sign, 0x7FFF, top);
    case 2: // quiet NaN
        return Extended::fromParts(sign, 0x7FFF, 0xC000000000000000 | (next() >> 2));
    case 3: // signalling NaN
        // next() >> 2 leaves bit 62 clear, which makes the NaN signalling, and the low 1 keeps the
        // fraction nonzero so the pattern cannot read as infinity.
        return Extended::fromParts(sign, 0x7FFF, top | (next() >> 2) | 1);
    case 4: // unnormal, pseudo-zero included
        return Extended::fromParts(sign, anyFiniteExp, (next() >> 1) >> below(64));
    case 5: // pseudo-infinity or pseudo-NaN
        return Extended::fromParts(sign, 0x7FFF, (next() >> 1) >> below(64));
    case 6:
    case 7: // denormal
        return Extended::fromParts(sign, 0, ((next() >> 1) >> below(63)) | 1);
    case 8: // pseudo-denormal
        return Extended::fromParts(sign, 0, top | next());
    default: { // the extremes of the finite range
        const Extended extremes[] = {Extended::fromParts(sign, 0, 1), Extended::fromParts(sign, 0, top - 1),
                                     Extended::fromParts(sign, 1, top), Extended::fromParts(sign, 0x7FFE, allOnes)};
        return extremes[below(4)];
    }
    }
}

Extended ExtendedSampler::operand()
{
    // The other nine tenths are normal, since exponent() never leaves 1..maxFiniteExp.
    if (oneIn(10))
        return special();
    return finite(coin(), exponent(), significand());
}

// The exponent of b that puts the result of a at the bottom of the normal
// range (or below) or at the overflow threshold.
std::int32_t ExtendedSampler::edgeExponentB(BinaryOperation operation, std::int32_t expA)
{
    const std::int32_t target = coin() ? 1 - static_cast<std::int32_t>(below(70))
                                       : maxFiniteExp - 1 + static_cast<std::int32_t>(below(3));
    switch (operation) {
    case BinaryOperation::Multiply:
        // A product's exponent is about expA + expB - bias, solved here for expB: expA = bias and
        // target 1 give expB = 1. The significand product lies in [1, 4), so it can lift the
        // result one binade.
        return target - expA + bias;
    case BinaryOperation::Divide:
        return expA - target + bias;
    default:
        return expA - static_cast<std::int32_t>(below(3));
    }
}

// A quotient of at most 32 significant bits, exact unless denormalised.
std::pair<Extended, Extended> ExtendedSampler::exactQuotientOperands()
{
    // Bit 31 plus 31 random bits: both factors lie in [2^31, 2^32), so their product is exact in
    // 64 bits and lies in [2^62, 2^64).
    const std::uint64_t quotient = (std::uint64_t{1} << 31) | (next() >> 33);
    const std::uint64_t divisor = (std::uint64_t{1} << 31) | (next() >> 33);
    const std::uint64_t dividend = quotient * divisor;
    const std::int32_t expB = exponent();
    const std::int32_t target = coin() ? 1 - static_cast<std::int32_t>(below(66)) : exponent();
    // countl_zero is 0 or 1 here and sets the integer bit. With the divisor shifted by 32, the
    // significand ratio is the quotient over 2^32 or 2^31, so a/b lands at target or one below.
    return {finite(coin(), target + expB - bias, dividend << std::countl_zero(dividend)),
            finite(coin(), expB, divisor << 32)};
}

std::pair<Extended, Extended> ExtendedSampler::operandsFor(BinaryOperation operation)
{
    if (operation == BinaryOperation::Divide && oneIn(6))
        return exactQuotientOperands();
    std::int32_t expA = exponent();
    const std::uint64_t sigA = significand();
    std::int32_t expB = expA;
    std::uint64_t sigB = significand();
    switch (below(8)) {
    case 0:
    case 1:
        expB = exponent();
        break;
    case 2: // close exponents
        expB = expA + static_cast<std::int32_t>(below(137)) - 68;
        break;
    case 3: // the shifted operand straddles the rounding position
        expB = expA + (coin() ? 1 : -1) * (61 + static_cast<std::int32_t>(below(7)));
        break;
    case 4: { // equal or nearly equal magnitudes
        // below(5) - 2 wraps as unsigned, giving sigA - 2 .. sigA + 2. A result that loses the
        // integer bit, such as top - 1 from sigA = top, or allOnes + 1 wrapping to 0, falls back
        // to sigA, an equal magnitude.
        const std::uint64_t nudged = sigA + below(5) - 2;
        sigB = (nudged & top) != 0 ? nudged : sigA;
        break;
    }
    case 5:
    case 6:
        if (operation == BinaryOperation::Add || operation == BinaryOperation::Subtract)
            expA = coin() ? static_cast<std::int32_t>(below(4)) - 1 : maxFiniteExp - static_cast<std::int32_t>(below(2));
        expB = edgeExponentB(operation, expA);
        break;
    default:
        return {operand(), operand()};
    }
    const Extended a = oneIn(16) ? special() : finite(coin(), expA, sigA);
    const Extended b = oneIn(16) ? special() : finite(coin(), expB, sigB);
    return {a, b};
}

std::pair<Extended, Extended> ExtendedSampler::comparisonOperands()
{
    switch (below(6)) {
    case 0: {
        const Extended a = operand();
        return {a, a};
    }
    case 1: {
        const Extended a = operand();
        return {a, -a};
    }
    case 2: { // one value, two encodings
        const bool sign = coin();
        const std::uint64_t sig = top | next();
        const Extended pseudo = Extended::fromParts(sign, 0, sig);
        const Extended normal = Extended::fromParts(sign, 1, sig);
        return coin() ? std::pair{pseudo, normal} : std::pair{normal, pseudo};
    }
    default:
        return operandsFor(BinaryOperation::Subtract);
    }
}

Extended ExtendedSampler::integerConversionOperand()
{
    const bool sign = coin();
    switch (below(5)) {
    case 0: { // around 2^63
        const std::int32_t exp = bias + 61 + static_cast<std::int32_t>(below(4));
        return finite(sign, exp, coin() ? allOnes - below(8) : top + below(8));
    }
    case 1: { // n + 1/2, and its neighbours
        const std::int32_t unbiased = static_cast<std::int32_t>(below(63));
        const int fractionBits = 63 - unbiased;
        // The integer bits are random and the fraction is cleared except for its top bit. For
        // example, unbiased 0 gives fractionBits 63 and sig = top | 2^62, which is 1.5.
        std::uint64_t sig = ((top | next()) & (allOnes << fractionBits)) | (std::uint64_t{1} << (fractionBits - 1));
        if (oneIn(3))
            sig += coin() ? 1 : allOnes; // one unit up or down
        return finite(sign, bias + unbiased, sig);
    }
    case 2:
    case 3:
        return finite(sign, bias - 2 + static_cast<std::int32_t>(below(68)), significand());
    default:
        return operand();
    }
}

std::int64_t ExtendedSampler::int64Value()
{
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    if (oneIn(4)) {
        const std::int64_t extremes[] = {min, min + 1, max, max - 1, 0, 1, -1};
        return extremes[below(7)];
    }
    // next() >> 1 is at most INT64_MAX, so negating it never overflows; the further shift of 0..62
    // spreads magnitudes over every bit length.
    const std::int64_t magnitude = static_cast<std::int64_t>((next() >> 1) >> below(63));
    return coin() ? -magnitude : magnitude;
}

} // namespace tarvel::testsupport
