// Integer conversions and comparisons of extended values at their limits.

#include "ExtendedTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace tarvel {
namespace {

using namespace testsupport;

// Bounds of the int64 range. A tie at either end rounds to even, so 2^63 - 0.5 goes up to 2^63 and
// is out of range, while -(2^63 - 0.5) goes to -2^63, which fits.
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// One row of a toInt64 table: a label for the failure trace, the extended input, and the expected
// outcome, either integer(v) or invalidInteger.
struct ToIntCase {
    const char *name;
    Extended x;
    IntOutcome expected;
};

// All rows share one EXPECT_EQ, so SCOPED_TRACE names the failing row. The conversion runs inside
// intOutcomeOf, so a fault is compared as an outcome rather than escaping the loop.
void checkToIntTable(const std::vector<ToIntCase> &table)
{
    for (const ToIntCase &row : table) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(intOutcomeOf([&] { return row.x.toInt64(); }), row.expected);
    }
}

// In bits(e, s) the exponent e has a bias of 0x3FFF and s holds an explicit integer bit. For
// example, bits(0x4000, 0xA000000000000000) is 2^1 * 1.25 = 2.5, which ties to the even 2.
// bits(0x3FFD, allOnes) is 2^-2 * (2 - 2^-63) = 0.5 - 2^-65, just under the tie, so it gives 0.
TEST(ExtendedToInt64, RoundsHalvesToEven)
{
    checkToIntTable({
        {"2.5 -> 2", bits(0x4000, 0xA000000000000000), integer(2)},
        {"3.5 -> 4", bits(0x4000, 0xE000000000000000), integer(4)},
        {"-2.5 -> -2", bits(0xC000, 0xA000000000000000), integer(-2)},
        {"1.5 -> 2", bits(0x3FFF, 0xC000000000000000), integer(2)},
        {"0.5 -> 0", half, integer(0)},
        {"-0.5 -> 0", bits(0xBFFE, top), integer(0)},
        {"0.5 + 2^-64 -> 1", bits(0x3FFE, top + 1), integer(1)},
        {"0.5 - 2^-65 -> 0", bits(0x3FFD, allOnes), integer(0)},
        {"0.75 -> 1", bits(0x3FFE, 0xC000000000000000), integer(1)},
        {"-0.75 -> -1", bits(0xBFFE, 0xC000000000000000), integer(-1)},
        {"0.25 -> 0", bits(0x3FFD, top), integer(0)},
        {"12345.5 -> 12346", bits(0x400C, 0xC0E6000000000000), integer(12346)},
        {"2^62 + 1, exact", bits(0x403D, top + 2), integer(4611686018427387905)},
        {"-1e18, exact", bits(0xC03A, 0xDE0B6B3A76400000), integer(-1000000000000000000)},
        {"-1", minusOne, integer(-1)},
    });
}

// bits(0x403D, s) is s / 2, so allOnes - 1 gives exactly 2^63 - 1, and allOnes gives 2^63 - 0.5,
// whose tie to even lands on 2^63 and is rejected. On the negative side the same tie lands on
// -2^63, the one magnitude that fits only when negative.
TEST(ExtendedToInt64, KeepsToTheInt64Range)
{
    checkToIntTable({
        {"2^63 - 1", bits(0x403D, allOnes - 1), integer(int64Max)},
        {"2^63 - 1.5: tie down to even", bits(0x403D, allOnes - 2), integer(int64Max - 1)},
        {"2^63 - 0.5: tie up to 2^63", bits(0x403D, allOnes), invalidInteger},
        {"2^63", bits(0x403E, top), invalidInteger},
        {"2^64", bits(0x403F, top), invalidInteger},
        {"-2^63", bits(0xC03E, top), integer(int64Min)},
        {"-(2^63 - 0.5): tie to -2^63", bits(0xC03D, allOnes), integer(int64Min)},
        {"-(2^63 - 1.5): tie to -(2^63 - 2)", bits(0xC03D, allOnes - 2), integer(int64Min + 2)},
        {"-(2^63 + 1)", bits(0xC03E, top + 1), invalidInteger},
        {"largest finite", maxFinite, invalidInteger},
        {"-largest finite", bits(0xFFFE, allOnes), invalidInteger},
    });
}

// Infinities, NaNs and the encodings the x87 unit rejects are all invalid. Zeros, denormals
// (including the negative one here) and the smallest normal lie far below 0.5 and round to 0.
TEST(ExtendedToInt64, RejectsNonFiniteAndReadsTinyValuesAsZero)
{
    checkToIntTable({
        {"+inf", plusInfinity, invalidInteger},
        {"-inf", minusInfinity, invalidInteger},
        {"quiet NaN", quietNaN, invalidInteger},
        {"signalling NaN", signallingNaN, invalidInteger},
        {"unnormal", unnormal, invalidInteger},
        {"pseudo-infinity", pseudoInfinity, invalidInteger},
        {"pseudo-NaN", pseudoNaN, invalidInteger},
        {"+0", plusZero, integer(0)},
        {"-0", minusZero, integer(0)},
        {"denormal", bits(0x8000, 0x7000000000000000), integer(0)},
        {"pseudo-denormal", pseudoDenormal, integer(0)},
        {"smallest normal", minNormal, integer(0)},
    });
}

// A 64-bit significand holds every int64 exactly, so no case rounds. For example, 3 is 2^1 * 1.5,
// giving bits(0x4000, 0xC000000000000000). int64Max is its 63 bits shifted up under the integer
// bit, exponent 0x403D. Zero has exponent 0.
TEST(ExtendedFromInt64, IsExact)
{
    const struct {
        std::int64_t value;
        Outcome expected;
    } table[] = {
        {0, value(0x0000, 0)},
        {1, value(0x3FFF, top)},
        {-1, value(0xBFFF, top)},
        {3, value(0x4000, 0xC000000000000000)},
        {-10, value(0xC002, 0xA000000000000000)},
        {int64Max, value(0x403D, allOnes - 1)},
        {int64Max - 1, value(0x403D, allOnes - 3)},
        {int64Min, value(0xC03E, top)},
        {int64Min + 1, value(0xC03D, allOnes - 1)},
        {-1000000000000000000, value(0xC03A, 0xDE0B6B3A76400000)},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(outcomeOf([&] { return Extended::fromInt64(row.value); }), row.expected);
        // Also checks the round trip back through toInt64 for each value.
        EXPECT_EQ(Extended::fromInt64(row.value).toInt64(), row.value);
    }
}

struct CompareCase {
    const char *name;
    Extended a;
    Extended b;
    // Sign of the expected ordering of a against b.
    int order; // -1: a < b, 0: a == b, 1: a > b
};

// Comparison goes by value: +0 equals -0, and a pseudo-denormal (exponent 0 with the integer bit
// set) equals the smallest normal it has the same value as.
TEST(ExtendedCompare, OrdersValuesNotEncodings)
{
    const std::vector<CompareCase> table = {
        {"+0 == -0", plusZero, minusZero, 0},
        {"1 < 2", one, two, -1},
        {"-1 > -2", minusOne, bits(0xC000, top), 1},
        {"same exponent, larger significand", bits(0x4000, top + 1), two, 1},
        {"-1 < +0", minusOne, plusZero, -1},
        {"-0 < 1", minusZero, one, -1},
        {"-denormal < +0", bits(0x8000, 1), plusZero, -1},
        {"denormal > -0", minDenormal, minusZero, 1},
        {"largest denormal < smallest normal", maxDenormal, minNormal, -1},
        {"pseudo-denormal == smallest normal", pseudoDenormal, minNormal, 0},
        {"-pseudo-denormal < -largest denormal", bits(0x8000, top), bits(0x8000, top - 1), -1},
        {"+inf == +inf", plusInfinity, plusInfinity, 0},
        {"-inf < -max", minusInfinity, bits(0xFFFE, allOnes), -1},
        {"+inf > max", plusInfinity, maxFinite, 1},
        {"-inf < +inf", minusInfinity, plusInfinity, -1},
    };
    for (const CompareCase &row : table) {
        SCOPED_TRACE(row.name);
        // Every row checks all five operators, plus b < a, so that an operator that disagrees with
        // the others or is asymmetric shows up.
        EXPECT_EQ(row.a == row.b, row.order == 0);
        EXPECT_EQ(row.a < row.b, row.order < 0);
        EXPECT_EQ(row.a <= row.b, row.order <= 0);
        EXPECT_EQ(row.a > row.b, row.order > 0);
        EXPECT_EQ(row.a >= row.b, row.order >= 0);
        EXPECT_EQ(row.b < row.a, row.order > 0);
    }
}

// Each bad operand is compared with a finite value, with itself and with +inf, on both sides of
// the operators. Every comparison must throw; the result is discarded and only the throw is
// checked.
TEST(ExtendedCompare, RejectsNaNsAndInvalidEncodings)
{
    const Extended rejected[] = {quietNaN, signallingNaN, unnormal, pseudoInfinity, pseudoNaN};
    for (const Extended bad : rejected) {
        SCOPED_TRACE(hexBits(bad));
        for (const Extended other : {one, bad, plusInfinity}) {
            EXPECT_THROW(static_cast<void>(bad == other), FloatInvalidOperation);
            EXPECT_THROW(static_cast<void>(other < bad), FloatInvalidOperation);
            EXPECT_THROW(static_cast<void>(bad <= other), FloatInvalidOperation);
            EXPECT_THROW(static_cast<void>(other > bad), FloatInvalidOperation);
            EXPECT_THROW(static_cast<void>(bad >= other), FloatInvalidOperation);
        }
    }
}

} // namespace
} // namespace tarvel
