#include "Extended.h"

#include "ExtendedInternal.h"

// Multiplication and division: the exact 128-bit product, or a 64-bit
// quotient with its remainder, then one rounding.

namespace tarvel::extended_detail {

namespace {

Extended multiplyFinite(bool signZ, std::int32_t expA, std::uint64_t sigA, std::int32_t expB, std::uint64_t sigB)
{
    // Both significands lie in [2^63, 2^64): the product in [2^126, 2^128).
    const wide::U128 product = wide::multiply(sigA, sigB);
    const std::int32_t expZ = expA + expB - exponentBias;
    if ((product.hi & integerBit) != 0)
        return roundPack(signZ, expZ + 1, product.hi, product.lo);
    return roundPack(signZ, expZ, (product.hi << 1) | (product.lo >> 63), product.lo << 1);
}

// The remainder of a division as extra bits: only whether it is zero and
// how it compares with half the divisor matter for the rounding. It is never
// exactly half: that would make the 64-bit dividend a multiple of the odd
// 65-bit number 2q + 1.
std::uint64_t extraFromRemainder(std::uint64_t remainder, std::uint64_t divisor)
{
    if (remainder == 0)
        return 0;
    return remainder < divisor - remainder ? 1 : halfUlp | 1;
}

Extended divideFinite(bool signZ, std::int32_t expA, std::uint64_t sigA, std::int32_t expB, std::uint64_t sigB)
{
    // The dividend is placed so that the quotient has exactly 64 bits.
    std::int32_t expZ = expA - expB + exponentBias;
    wide::U128 dividend{sigA >> 1, sigA << 63}; // sigA * 2^63
    if (sigA < sigB) {
        dividend = {sigA, 0}; // sigA * 2^64
        --expZ;
    }
    const wide::QuotientRemainder division = wide::divide(dividend, sigB);
    return roundPack(signZ, expZ, division.quotient, extraFromRemainder(division.remainder, sigB));
}

Extended multiplySpecial(Extended a, Extended b)
{
    const Category categoryA = categorize(a);
    const Category categoryB = categorize(b);
    if (categoryA == Category::Unsupported || categoryB == Category::Unsupported)
        raiseInvalid();
    const bool signZ = a.negative() != b.negative();
    const bool anyZero = categoryA == Category::Zero || categoryB == Category::Zero;
    if (categoryA == Category::Infinity || categoryB == Category::Infinity) {
        if (anyZero)
            raiseInvalid(); // 0 * inf
        return infinity(signZ);
    }
    if (anyZero)
        return zero(signZ);
    const Unpacked ua = unpackFinite(a);
    const Unpacked ub = unpackFinite(b);
    return multiplyFinite(signZ, ua.exp, ua.sig, ub.exp, ub.sig);
}

Extended divideSpecial(Extended a, Extended b)
{
    const Category categoryA = categorize(a);
    const Category categoryB = categorize(b);
    if (categoryA == Category::Unsupported || categoryB == Category::Unsupported)
        raiseInvalid();
    const bool signZ = a.negative() != b.negative();
    if (categoryA == Category::Infinity) {
        if (categoryB == Category::Infinity)
            raiseInvalid(); // inf / inf
        return infinity(signZ); // inf / 0 included: no fault
    }
    if (categoryB == Category::Infinity)
        return zero(signZ);
    if (categoryB == Category::Zero) {
        if (categoryA == Category::Zero)
            raiseInvalid(); // 0 / 0
        raiseFloatFault(FloatFault::ZeroDivide);
    }
    if (categoryA == Category::Zero)
        return zero(signZ);
    const Unpacked ua = unpackFinite(a);
    const Unpacked ub = unpackFinite(b);
    return divideFinite(signZ, ua.exp, ua.sig, ub.exp, ub.sig);
}

} // namespace

} // namespace tarvel::extended_detail

namespace tarvel {

Extended operator*(Extended a, Extended b)
{
    using namespace extended_detail;
    if (isNormal(a) && isNormal(b)) [[likely]]
        return multiplyFinite(a.negative() != b.negative(), a.biasedExponent(), a.significand(),
                              b.biasedExponent(), b.significand());
    return multiplySpecial(a, b);
}

Extended operator/(Extended a, Extended b)
{
    using namespace extended_detail;
    if (isNormal(a) && isNormal(b)) [[likely]]
        return divideFinite(a.negative() != b.negative(), a.biasedExponent(), a.significand(),
                            b.biasedExponent(), b.significand());
    return divideSpecial(a, b);
}

} // namespace tarvel
