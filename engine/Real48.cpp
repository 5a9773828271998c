#include "Real48.h"

#include "FloatError.h"

#include <bit>

namespace tarvel {

namespace {

constexpr int keptBits = 40;                       // integer bit and 39 fraction bits
constexpr int droppedBits = Extended::significandBits - keptBits;
constexpr std::uint64_t fractionMask = (std::uint64_t{1} << Real48::fractionBits) - 1;

std::uint64_t fractionOf(const Real48::Bytes &b)
{
    std::uint64_t f = 0;
    for (int i = 4; i >= 1; --i)
        f = (f << 8) | b[static_cast<std::size_t>(i)];
    return f | (std::uint64_t{b[5] & 0x7Fu} << 32);
}

Real48::Bytes pack(bool negative, int exponent, std::uint64_t fraction)
{
    Real48::Bytes b{};
    b[0] = static_cast<std::uint8_t>(exponent);
    for (std::size_t i = 1; i <= 4; ++i) {
        b[i] = static_cast<std::uint8_t>(fraction & 0xFFu);
        fraction >>= 8;
    }
    b[5] = static_cast<std::uint8_t>((fraction & 0x7Fu) | (negative ? 0x80u : 0u));
    return b;
}

} // namespace

Extended Real48::toExtended() const
{
    if (isZero())
        return Extended();
    const bool negative = (bytes_[5] & 0x80u) != 0;
    const int exponent = bytes_[0] - exponentBias + Extended::exponentBias;
    const std::uint64_t significand = Extended::integerBit | (fractionOf(bytes_) << droppedBits);
    return Extended::fromParts(negative, static_cast<std::uint16_t>(exponent), significand);
}

Real48 Real48::fromExtended(Extended x)
{
    if (x.biasedExponent() == Extended::maxBiasedExponent)
        raiseFloatFault(FloatFault::Overflow); // infinities and NaNs
    // Extended subnormals lie far below the smallest Real48, and so does
    // anything with a zero significand.
    if (x.biasedExponent() == 0 || x.significand() == 0)
        return Real48();

    // An unnormal encoding is read by its value: normalise it first.
    const int shift = std::countl_zero(x.significand());
    const std::uint64_t significand = x.significand() << shift;
    int exponent = x.biasedExponent() - shift - Extended::exponentBias;

    // Ties away from zero: add the highest dropped bit.
    std::uint64_t kept = (significand >> droppedBits) + ((significand >> (droppedBits - 1)) & 1u);
    if (kept == (std::uint64_t{1} << keptBits)) {
        kept >>= 1;
        ++exponent;
    }

    const int biased = exponent + exponentBias;
    if (biased <= 0)
        return Real48();
    if (biased > 255)
        raiseFloatFault(FloatFault::Overflow);
    return Real48(pack(x.negative(), biased, kept & fractionMask));
}

} // namespace tarvel
