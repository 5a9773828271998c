#include "Extended.h"

#include "ExtendedInternal.h"

// Ordered comparisons of extended values.

namespace tarvel {

namespace {

using namespace extended_detail;

// Magnitudes order as (exponent, significand) once a denormal or
// pseudo-denormal is read with exponent 1; infinities come last.
int compareMagnitudes(Extended a, Extended b)
{
    const std::uint16_t expA = a.biasedExponent() == 0 ? 1 : a.biasedExponent();
    const std::uint16_t expB = b.biasedExponent() == 0 ? 1 : b.biasedExponent();
    if (expA != expB)
        return expA < expB ? -1 : 1;
    if (a.significand() != b.significand())
        return a.significand() < b.significand() ? -1 : 1;
    return 0;
}

// -1, 0 or 1 as a is below, equal to or above b; -0 equals +0.
int compareValues(Extended a, Extended b)
{
    const Category categoryA = categorize(a);
    const Category categoryB = categorize(b);
    if (categoryA == Category::Unsupported || categoryB == Category::Unsupported)
        raiseInvalid();
    if (categoryA == Category::Zero && categoryB == Category::Zero)
        return 0;
    if (a.negative() != b.negative())
        return a.negative() ? -1 : 1;
    const int magnitudeOrder = compareMagnitudes(a, b);
    return a.negative() ? -magnitudeOrder : magnitudeOrder;
}

} // namespace

bool operator==(Extended a, Extended b) { return compareValues(a, b) == 0; }
bool operator<(Extended a, Extended b) { return compareValues(a, b) < 0; }
bool operator<=(Extended a, Extended b) { return compareValues(a, b) <= 0; }

} // namespace tarvel
