/*
 * Multiplies rate by the extended hundredth, then by base, in extended.
 */
#include "Percentage.h"

#include "PowersOfTen.h"

namespace tarvel {

Extended percentageOf(Real48 rate, Real48 base)
{
    return rate.toExtended() * oneHundredth() * base.toExtended();
}

} // namespace tarvel
