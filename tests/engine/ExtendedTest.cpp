// Boundary cases of the software extended arithmetic, with results written
// as bit patterns "sign-and-exponent word, significand".

#include "ExtendedTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace tarvel {
namespace {

using namespace testsupport;

// One table row. name is printed by SCOPED_TRACE when the row fails, and expected holds either the
// result's bits or the fault the operation must raise.
struct BinaryCase {
    const char *name;
    Extended a;
    Extended b;
    Outcome expected;
};

// Runs operation on each row's operands through outcomeOf, so a thrown fault becomes an Outcome
// compared like any value. The vector is taken by const reference, so each call site's braced list
// builds a temporary table.
template <typename Operation>
void checkBinaryTable(const std::vector<BinaryCase> &table, Operation operation)
{
    for (const BinaryCase &row : table) {
        SCOPED_TRACE(row.name);
        // Wrapping the call in a lambda lets outcomeOf catch a fault raised inside the operation
        // rather than in this loop. A mismatch is printed through PrintTo as hex bits or a fault
        // name.
        EXPECT_EQ(outcomeOf([&] { return operation(row.a, row.b); }), row.expected);
    }
}

// With 64 significand bits, 1 has an ulp of 2^-63, so bits(0x3FBF, top), 64 exponents below 1, is
// 2^-64: exactly half an ulp. 1 + 2^-64 ties and keeps the even significand top, while (1 + 2^-63)
// + 2^-64 ties from an odd one and rounds up to top + 2.
TEST(ExtendedAdd, RoundsTiesToEvenAndCarries)
{
    checkBinaryTable({
        {"1 + 2^-64: tie, stays even", one, bits(0x3FBF, top), value(0x3FFF, top)},
        {"1 + 3 * 2^-65: above the tie", one, bits(0x3FBF, 0xC000000000000000), value(0x3FFF, top + 1)},
        {"(1 + 2^-63) + 2^-64: tie, up to even", bits(0x3FFF, top + 1), bits(0x3FBF, top), value(0x3FFF, top + 2)},
        {"1 + (2^-64 + 2^-127): sticky bit decides", one, bits(0x3FBF, top + 1), value(0x3FFF, top + 1)},
        {"(2 - 2^-63) + 2^-64: rounding carries into the exponent", bits(0x3FFF, allOnes), bits(0x3FBF, top), value(0x4000, top)},
        {"1.5 + 1.5: sum carries", bits(0x3FFF, 0xC000000000000000), bits(0x3FFF, 0xC000000000000000), value(0x4000, 0xC000000000000000)},
        {"1 + (1 + 2^-63): carry leaves a tie, stays even", one, bits(0x3FFF, top + 1), value(0x4000, top)},
        {"(1 + 3 * 2^-63) + 1: carry leaves a tie, up to even", bits(0x3FFF, top + 3), one, value(0x4000, top + 2)},
        {"1 + smallest denormal", one, minDenormal, value(0x3FFF, top)},
        {"-1 + -2", minusOne, bits(0xC000, top), value(0xC000, 0xC000000000000000)},
    }, [](Extended a, Extended b) { return a + b; });
}

// An exact zero sum is +0 for operands of opposite signs, in either order, and -0 only when both
// are -0, as under round to nearest; a denormal and its negation follow the same rule.
TEST(ExtendedAdd, GivesSignedZerosAsWhenRoundingToNearest)
{
    checkBinaryTable({
        {"1 + -1 = +0", one, minusOne, value(0x0000, 0)},
        {"-1 + 1 = +0", minusOne, one, value(0x0000, 0)},
        {"-0 + -0 = -0", minusZero, minusZero, value(0x8000, 0)},
        {"-0 + +0 = +0", minusZero, plusZero, value(0x0000, 0)},
        {"+0 + -0 = +0", plusZero, minusZero, value(0x0000, 0)},
        {"-1 + +0 = -1", minusOne, plusZero, value(0xBFFF, top)},
        {"-denormal + denormal = +0", bits(0x8000, 5), bits(0x0000, 5), value(0x0000, 0)},
    }, [](Extended a, Extended b) { return a + b; });
}

// bits(0x3FFE, allOnes) is 1 - 2^-64, so its difference from 1 is 2^-64 with nothing to round.
// Below 1 the ulp halves to 2^-64, so 1 - 2^-65 lies midway between the odd allOnes at 0x3FFE and
// the even 1, and rounds to 1.
TEST(ExtendedSubtract, CancelsExactlyAndRoundsBorrows)
{
    checkBinaryTable({
        {"1 - (1 - 2^-64): total cancellation", one, bits(0x3FFE, allOnes), value(0x3FBF, top)},
        {"1 - 2^-64: exact", one, bits(0x3FBF, top), value(0x3FFE, allOnes)},
        {"1 - 2^-65: tie, up to even", one, bits(0x3FBE, top), value(0x3FFF, top)},
        {"1 - 2^-66: above the tie", one, bits(0x3FBD, top), value(0x3FFF, top)},
        {"1 - (2^-65 + 2^-128): below the tie through the sticky bit", one, bits(0x3FBE, top + 1), value(0x3FFE, allOnes)},
        {"1 - smallest denormal", one, minDenormal, value(0x3FFF, top)},
        {"(1 + 2^-63) - 1", bits(0x3FFF, top + 1), one, value(0x3FC0, top)},
        {"2 - (2 - 2^-63), one exponent apart", two, bits(0x3FFF, allOnes), value(0x3FC0, top)},
        {"1 - 2 = -1", one, two, value(0xBFFF, top)},
        {"x - x = +0", bits(0xC123, 0x9234567890ABCDEF), bits(0xC123, 0x9234567890ABCDEF), value(0x0000, 0)},
        {"-0 - +0 = -0", minusZero, plusZero, value(0x8000, 0)},
        {"+0 - +0 = +0", plusZero, plusZero, value(0x0000, 0)},
    }, [](Extended a, Extended b) { return a - b; });
}

// maxFinite's ulp is 64 exponents below it, so bits(0x7FBE, top) is half an ulp. That tie rounds
// past the largest finite value and raises the overflow fault, while a quarter ulp at 0x7FBD
// rounds back to maxFinite. At the bottom, a sum that reaches the integer bit moves to exponent
// field 1.
TEST(ExtendedAdd, ReachesTheEndsOfTheExponentRange)
{
    checkBinaryTable({
        {"max + max overflows", maxFinite, maxFinite, overflow},
        {"max + half ulp: tie rounds up and overflows", maxFinite, bits(0x7FBE, top), overflow},
        {"max + quarter ulp stays max", maxFinite, bits(0x7FBD, top), value(0x7FFE, allOnes)},
        {"-max - max overflows", bits(0xFFFE, allOnes), bits(0xFFFE, allOnes), overflow},
        {"denormal + denormal", minDenormal, minDenormal, value(0x0000, 2)},
        {"largest denormal + smallest: smallest normal", maxDenormal, minDenormal, value(0x0001, top)},
        {"smallest normal - smallest denormal: largest denormal", minNormal, bits(0x8000, 1), value(0x0000, top - 1)},
        {"pseudo-denormal + 0: normal encoding", pseudoDenormal, plusZero, value(0x0001, top)},
        {"pseudo-denormal + smallest denormal", pseudoDenormal, minDenormal, value(0x0001, top + 1)},
        {"denormal + 0 keeps the denormal", bits(0x8000, 12345), minusZero, value(0x8000, 12345)},
    }, [](Extended a, Extended b) { return a + b; });
}

// No NaN is produced or propagated. NaN, unnormal, pseudo-infinity and pseudo-NaN operands each
// raise the invalid fault, even beside zero or an infinity, and so do infinities of opposite
// effective sign.
TEST(ExtendedAdd, HandlesInfinitiesAndRejectsInvalidOperands)
{
    checkBinaryTable({
        {"inf + 1", plusInfinity, one, value(0x7FFF, top)},
        {"1 + -inf", one, minusInfinity, value(0xFFFF, top)},
        {"inf + inf", plusInfinity, plusInfinity, value(0x7FFF, top)},
        {"inf + -inf", plusInfinity, minusInfinity, invalid},
        {"-inf + max", minusInfinity, maxFinite, value(0xFFFF, top)},
        {"quiet NaN", quietNaN, one, invalid},
        {"signalling NaN", one, signallingNaN, invalid},
        {"unnormal", unnormal, one, invalid},
        {"unnormal + 0", plusZero, unnormal, invalid},
        {"pseudo-infinity", pseudoInfinity, one, invalid},
        {"pseudo-NaN", one, pseudoNaN, invalid},
        {"invalid wins over infinities", unnormal, plusInfinity, invalid},
    }, [](Extended a, Extended b) { return a + b; });
    checkBinaryTable({
        {"inf - inf", plusInfinity, plusInfinity, invalid},
        {"inf - -inf", plusInfinity, minusInfinity, value(0x7FFF, top)},
    }, [](Extended a, Extended b) { return a - b; });
}

// (1 + 2^-32)^2 is 1 + 2^-31 + 2^-64. With an ulp of 2^-63 the last term is an exact tie, and the
// significand 0x8000000100000000 is even, so it stays. A product in [2, 4) moves up one exponent,
// as -3 * 5 = -15 at 0xC002 shows.
TEST(ExtendedMultiply, RoundsTiesToEvenAndCarries)
{
    checkBinaryTable({
        {"1 * 1", one, one, value(0x3FFF, top)},
        {"(1 + 2^-32)^2: tie, stays even", bits(0x3FFF, 0x8000000080000000), bits(0x3FFF, 0x8000000080000000), value(0x3FFF, 0x8000000100000000)},
        {"(1 + 2^-32)(1 + 3 * 2^-32): tie, up to even", bits(0x3FFF, 0x8000000080000000), bits(0x3FFF, 0x8000000180000000), value(0x3FFF, 0x8000000200000002)},
        {"(2 - 2^-62)(1 + 2^-63): rounding carries to 2", bits(0x3FFF, allOnes - 1), bits(0x3FFF, top + 1), value(0x4000, top)},
        {"(2 - 2^-63)^2", bits(0x3FFF, allOnes), bits(0x3FFF, allOnes), value(0x4000, allOnes - 1)},
        {"-3 * 5", bits(0xC000, 0xC000000000000000), bits(0x4001, 0xA000000000000000), value(0xC002, 0xF000000000000000)},
        {"-0 * 5 = -0", minusZero, bits(0x4001, 0xA000000000000000), value(0x8000, 0)},
        {"-0 * -0 = +0", minusZero, minusZero, value(0x0000, 0)},
    }, [](Extended a, Extended b) { return a * b; });
}

// Results below the normal range come back as denormals or zero without a fault. Half the smallest
// denormal ties between 0 and 1 unit and goes to the even 0, while 1.5 units go to the even 2
// units. In this table only overflow raises a fault.
TEST(ExtendedMultiply, ReachesTheEndsOfTheExponentRange)
{
    checkBinaryTable({
        {"max * 2 overflows", maxFinite, two, overflow},
        {"max * 1", maxFinite, one, value(0x7FFE, allOnes)},
        {"2^16383 * 2 overflows", bits(0x7FFE, top), two, overflow},
        {"-max * max overflows", bits(0xFFFE, allOnes), maxFinite, overflow},
        {"smallest normal / 2", minNormal, half, value(0x0000, 0x4000000000000000)},
        {"smallest denormal / 2: tie down to 0", minDenormal, half, value(0x0000, 0)},
        {"-smallest denormal / 2: -0", bits(0x8000, 1), half, value(0x8000, 0)},
        {"smallest denormal * 0.75: up", minDenormal, bits(0x3FFE, 0xC000000000000000), value(0x0000, 1)},
        {"3 denormal units / 2: tie up to even", bits(0x0000, 3), half, value(0x0000, 2)},
        {"smallest normal * (1 - 2^-64): tie up to the normal", minNormal, bits(0x3FFE, allOnes), value(0x0001, top)},
        {"smallest denormal * 2^63: normal", minDenormal, bits(0x403E, top), value(0x0001, top)},
        {"pseudo-denormal * 1", pseudoDenormal, one, value(0x0001, top)},
        {"smallest normal squared: 0", minNormal, minNormal, value(0x0000, 0)},
        {"max * smallest denormal", maxFinite, minDenormal, value(0x3FC1, allOnes)},
        {"denormal result: only the sticky bit breaks the tie", bits(0x0001, 0xE87C966C377B9AA3), bits(0x3FFD, 0x9082510C8B66E90B), value(0x0000, 0x419E36BE09190CAB)},
    }, [](Extended a, Extended b) { return a * b; });
}

// Infinity times any nonzero value, denormals included, is an infinity with the product's sign.
// Zero times infinity and any invalid encoding raise the invalid fault.
TEST(ExtendedMultiply, HandlesInfinitiesAndRejectsInvalidOperands)
{
    checkBinaryTable({
        {"inf * -2", plusInfinity, bits(0xC000, top), value(0xFFFF, top)},
        {"-inf * -inf", minusInfinity, minusInfinity, value(0x7FFF, top)},
        {"inf * denormal", plusInfinity, minDenormal, value(0x7FFF, top)},
        {"0 * inf", plusZero, plusInfinity, invalid},
        {"-inf * 0", minusInfinity, plusZero, invalid},
        {"NaN * 0", quietNaN, plusZero, invalid},
        {"unnormal * 1", unnormal, one, invalid},
        {"pseudo-NaN * inf", pseudoNaN, plusInfinity, invalid},
    }, [](Extended a, Extended b) { return a * b; });
}

// 1/3 is 0.0101... in binary, so its 64-bit significand 0xAAAA...AA is followed by a remainder of
// two thirds of an ulp. That is above the tie, so it rounds up to ...AB. Quotients far below the
// normal range give denormals or zero, and the inverse of the smallest denormal overflows.
TEST(ExtendedDivide, RoundsAndReachesTheEndsOfTheExponentRange)
{
    checkBinaryTable({
        {"1 / 3", one, bits(0x4000, 0xC000000000000000), value(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
        {"-2 / 3", bits(0xC000, top), bits(0x4000, 0xC000000000000000), value(0xBFFE, 0xAAAAAAAAAAAAAAAB)},
        {"(2^64 - 1) / (2^64 - 2): just above the tie", bits(0x3FFF, allOnes), bits(0x3FFF, allOnes - 1), value(0x3FFF, top + 1)},
        {"6 / 3: exact", bits(0x4001, 0xC000000000000000), bits(0x4000, 0xC000000000000000), value(0x4000, top)},
        {"max / 0.5 overflows", maxFinite, half, overflow},
        {"max / max", maxFinite, maxFinite, value(0x3FFF, top)},
        {"1 / max: denormal", one, maxFinite, value(0x0000, 0x2000000000000000)},
        {"smallest normal / 2", minNormal, two, value(0x0000, 0x4000000000000000)},
        {"3 denormal units / 2: tie up to even", bits(0x0000, 3), two, value(0x0000, 2)},
        {"smallest denormal / 2: tie down to 0", minDenormal, two, value(0x0000, 0)},
        {"smallest denormal / max", minDenormal, maxFinite, value(0x0000, 0)},
        {"just above half the smallest denormal: up", bits(0x017F, allOnes), bits(0x41BD, allOnes - 1), value(0x0000, 1)},
        {"smallest denormal * 2^63 by division", minDenormal, bits(0x3FC0, top), value(0x0001, top)},
        {"1 / smallest denormal overflows", one, minDenormal, overflow},
        {"2^-100 / smallest denormal", bits(0x3F9B, top), minDenormal, value(0x7FD8, top)},
        {"0 / -5 = -0", plusZero, bits(0xC001, 0xA000000000000000), value(0x8000, 0)},
    }, [](Extended a, Extended b) { return a / b; });
}

// An invalid operand raises invalid even over a zero divisor, and 0 / 0 is invalid. Any other
// finite dividend over a signed zero, a denormal included, raises the zero-divide fault. An
// infinite dividend over zero gives an infinity with no fault.
TEST(ExtendedDivide, FaultsByPriority)
{
    checkBinaryTable({
        {"1 / 0", one, plusZero, zeroDivide},
        {"-1 / -0", minusOne, minusZero, zeroDivide},
        {"denormal / 0", minDenormal, plusZero, zeroDivide},
        {"0 / 0", plusZero, minusZero, invalid},
        {"NaN / 0: invalid wins", quietNaN, plusZero, invalid},
        {"unnormal / 0: invalid wins", unnormal, plusZero, invalid},
        {"inf / 0: no fault", plusInfinity, minusZero, value(0xFFFF, top)},
        {"inf / inf", plusInfinity, minusInfinity, invalid},
        {"inf / 2", plusInfinity, two, value(0x7FFF, top)},
        {"-1 / inf = -0", minusOne, plusInfinity, value(0x8000, 0)},
        {"0 / inf", plusZero, plusInfinity, value(0x0000, 0)},
        {"1 / pseudo-infinity", one, pseudoInfinity, invalid},
    }, [](Extended a, Extended b) { return a / b; });
}

} // namespace
} // namespace tarvel
