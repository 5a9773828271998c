#include "Extended.h"

#include "ExtendedInternal.h"

#include <utility>

// Addition and subtraction: the exact sum of the aligned significands, kept
// to 128 bits with the bits shifted out folded into a sticky bit, then one
// rounding.

namespace tarvel::extended_detail {

namespace {

// |a| + |b|, given the sign of the result.
Extended addMagnitudes(bool signZ, std::int32_t expA, std::uint64_t sigA, std::int32_t expB, std::uint64_t sigB)
{
    if (expA < expB) {
        std::swap(expA, expB);
        std::swap(sigA, sigB);
    }
    if (expA == expB) {
        // Both integer bits are set: the sum always carries into a 65th bit.
        const std::uint64_t sum = sigA + sigB;
        return roundPack(signZ, expA + 1, (sum >> 1) | integerBit, sum << 63);
    }
    const wide::U128 alignedB = shiftRightJam({sigB, 0}, expA - expB);
    std::uint64_t sigZ = sigA + alignedB.hi;
    std::uint64_t extraZ = alignedB.lo;
    std::int32_t expZ = expA;
    if (sigZ < sigA) { // carried into a 65th bit
        extraZ = (sigZ << 63) | (extraZ >> 1) | (extraZ & 1);
        sigZ = (sigZ >> 1) | integerBit;
        ++expZ;
    }
    return roundPack(signZ, expZ, sigZ, extraZ);
}

// Shifts a non-zero 128-bit difference left until its integer bit is set.
Extended normalizeRoundPack(bool signZ, std::int32_t expZ, std::uint64_t sigZ, std::uint64_t extraZ)
{
    if (sigZ == 0) { // massive cancellation: what is left lies in the extra bits
        const int shift = std::countl_zero(extraZ);
        return roundPack(signZ, expZ - 64 - shift, extraZ << shift, 0);
    }
    const int shift = std::countl_zero(sigZ);
    if (shift != 0) {
        sigZ = (sigZ << shift) | (extraZ >> (64 - shift));
        extraZ <<= shift;
    }
    return roundPack(signZ, expZ - shift, sigZ, extraZ);
}

// |a| - |b|, given the sign of a; the result takes the sign of the larger.
Extended subtractMagnitudes(bool signA, std::int32_t expA, std::uint64_t sigA, std::int32_t expB, std::uint64_t sigB)
{
    bool signZ = signA;
    if (expA < expB || (expA == expB && sigA < sigB)) {
        std::swap(expA, expB);
        std::swap(sigA, sigB);
        signZ = !signZ;
    }
    if (expA == expB) {
        if (sigA == sigB)
            return zero(false); // x - x is +0 when rounding to nearest
        return normalizeRoundPack(signZ, expA, sigA - sigB, 0);
    }
    // From an exponent difference of 2 up the result keeps at least 63 of
    // its leading bits, so the sticky bit stays below the rounding position.
    const wide::U128 alignedB = shiftRightJam({sigB, 0}, expA - expB);
    const std::uint64_t borrow = alignedB.lo != 0 ? 1 : 0;
    return normalizeRoundPack(signZ, expA, sigA - alignedB.hi - borrow, 0 - alignedB.lo);
}

Extended addFinite(bool signA, std::int32_t expA, std::uint64_t sigA, bool signB, std::int32_t expB, std::uint64_t sigB)
{
    if (signA == signB)
        return addMagnitudes(signA, expA, sigA, expB, sigB);
    return subtractMagnitudes(signA, expA, sigA, expB, sigB);
}

// A finite non-zero value through the funnel, so that a pseudo-denormal
// comes out in its normal encoding.
Extended repack(Extended x, bool signZ)
{
    const Unpacked z = unpackFinite(x);
    return roundPack(signZ, z.exp, z.sig, 0);
}

// Zeros, infinities, denormals and invalid operands.
Extended addSpecial(Extended a, Extended b, bool signB)
{
    const Category categoryA = categorize(a);
    const Category categoryB = categorize(b);
    if (categoryA == Category::Unsupported || categoryB == Category::Unsupported)
        raiseInvalid();
    const bool signA = a.negative();
    if (categoryA == Category::Infinity || categoryB == Category::Infinity) {
        if (categoryA == categoryB && signA != signB)
            raiseInvalid(); // inf - inf
        return infinity(categoryA == Category::Infinity ? signA : signB);
    }
    if (categoryA == Category::Zero && categoryB == Category::Zero)
        return zero(signA && signB); // -0 + -0 = -0, otherwise +0
    if (categoryB == Category::Zero)
        return repack(a, signA);
    if (categoryA == Category::Zero)
        return repack(b, signB);
    const Unpacked ua = unpackFinite(a);
    const Unpacked ub = unpackFinite(b);
    return addFinite(signA, ua.exp, ua.sig, signB, ub.exp, ub.sig);
}

// a + b, with b's sign replaced by signB.
Extended addSigned(Extended a, Extended b, bool signB)
{
    if (isNormal(a) && isNormal(b)) [[likely]]
        return addFinite(a.negative(), a.biasedExponent(), a.significand(), signB, b.biasedExponent(), b.significand());
    return addSpecial(a, b, signB);
}

} // namespace

} // namespace tarvel::extended_detail

namespace tarvel {

Extended operator+(Extended a, Extended b)
{
    return extended_detail::addSigned(a, b, b.negative());
}

Extended operator-(Extended a, Extended b)
{
    return extended_detail::addSigned(a, b, !b.negative());
}

} // namespace tarvel
