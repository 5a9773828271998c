#include "Extended.h"

#include "ExtendedInternal.h"

// The rare half of the round-and-pack funnel: results below the normal range
// and results at the top of the exponent range.

namespace tarvel::extended_detail {

namespace {

// With underflow masked the x87 unit denormalises the exact result, keeping
// exponent 1, and rounds it once at the last place of that exponent.
Extended roundPackTiny(bool signZ, std::int32_t expZ, std::uint64_t sigZ, std::uint64_t extraZ)
{
    const wide::U128 shifted = shiftRightJam({sigZ, extraZ}, 1 - expZ);
    sigZ = shifted.hi;
    if (roundsUp(sigZ, shifted.lo))
        ++sigZ; // below 2^63 before, so no carry out; may become the smallest normal
    const std::uint16_t encodedExp = (sigZ & integerBit) != 0 ? 1 : 0;
    return Extended::fromParts(signZ, encodedExp, sigZ);
}

} // namespace

Extended roundPackOutOfRange(bool signZ, std::int32_t expZ, std::uint64_t sigZ, std::uint64_t extraZ)
{
    if (expZ <= 0)
        return roundPackTiny(signZ, expZ, sigZ, extraZ);
    if (expZ >= maxExponent)
        raiseFloatFault(FloatFault::Overflow);
    // expZ is the largest finite exponent: a carry out of rounding overflows.
    if (roundsUp(sigZ, extraZ)) {
        ++sigZ;
        if (sigZ == 0)
            raiseFloatFault(FloatFault::Overflow);
    }
    return Extended::fromParts(signZ, static_cast<std::uint16_t>(expZ), sigZ);
}

} // namespace tarvel::extended_detail
