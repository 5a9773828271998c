// The euro value of francs, against an exact rational reading done here in
// 128-bit integers: e is the euro value in cents of f francs in cents when
// e - 1/2 <= f / 6.55957 < e + 1/2 for f >= 0 (a half cent up), that is
// (2e - 1) * 655957 <= 2 * 100000 * f < (2e + 1) * 655957, and the value of
// -f is -e.

#include "EuroValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tarvel {
namespace {

__extension__ typedef __int128 Int128; // GCC and Clang, on the three platforms

constexpr std::int64_t n = francsPerEuroNumerator;   // 655957
constexpr std::int64_t d = francsPerEuroDenominator; // 100000

// Whether e is the euro value of f under the rule above.
bool isEuroValue(std::int64_t f, std::int64_t e)
{
    if (f < 0)
        return isEuroValue(-f, -e);
    const Int128 twiceScaled = Int128{2} * d * f;
    return Int128{2 * e - 1} * n <= twiceScaled && twiceScaled < Int128{2 * e + 1} * n;
}

// Where f / 6.55957 lies from the nearest half cent, in 1/1311914 of a cent:
// the remainder of 100000 f by 655957, against the half of 655957.
std::int64_t twiceDistanceFromHalf(std::int64_t f)
{
    return 2 * static_cast<std::int64_t>((Int128{f} * d) % n) - n;
}

// The francs in cents whose euro value lies closest to a half cent, just
// below (remainder 327978) and just above (327979), found by search.
std::vector<std::int64_t> closestToHalves()
{
    std::vector<std::int64_t> found(2, -1);
    for (std::int64_t f = 0; f < n && (found[0] < 0 || found[1] < 0); ++f) {
        const std::int64_t twice = twiceDistanceFromHalf(f);
        if (twice == -1)
            found[0] = f;
        else if (twice == 1)
            found[1] = f;
    }
    return found;
}

TEST(EuroValue, ConvertsAtTheFixedRate)
{
    struct Case {
        std::int64_t francCents, euroCents;
    } const table[] = {
        {0, 0},           {1, 0},           {3, 0},           {4, 1}, // 0.04 F = 0.61 cent
        {100, 15},        {655957, 100000}, {3400000, 518327}, {88800, 13537},
        {-100, -15},      {-88800, -13537}, {424893, 64775},
    };
    for (const Case &c : table)
        EXPECT_EQ(euroCentsOfFrancCents(c.francCents), c.euroCents) << c.francCents;
}

TEST(EuroValue, RoundsAHalfCentUpFromJustBelowAndJustAbove)
{
    const std::vector<std::int64_t> halves = closestToHalves();
    ASSERT_GE(halves[0], 0);
    ASSERT_GE(halves[1], 0);
    // The same remainders recur every 655957 cents, up to the largest sums.
    for (const std::int64_t period : {std::int64_t{0}, std::int64_t{1}, std::int64_t{1000003}, std::int64_t{421802008474}}) {
        const std::int64_t below = halves[0] + period * n;
        const std::int64_t above = halves[1] + period * n;
        ASSERT_EQ(twiceDistanceFromHalf(below), -1);
        ASSERT_EQ(twiceDistanceFromHalf(above), 1);
        const std::int64_t euroBelow = euroCentsOfFrancCents(below);
        const std::int64_t euroAbove = euroCentsOfFrancCents(above);
        EXPECT_TRUE(isEuroValue(below, euroBelow)) << below << " -> " << euroBelow;
        EXPECT_TRUE(isEuroValue(above, euroAbove)) << above << " -> " << euroAbove;
        // Just below a half rounds down, just above rounds up.
        EXPECT_EQ(Int128{euroBelow} * n, Int128{below} * d - (Int128{below} * d) % n) << below;
        EXPECT_EQ(Int128{euroAbove} * n, Int128{above} * d - (Int128{above} * d) % n + n) << above;
        EXPECT_EQ(euroCentsOfFrancCents(-below), -euroBelow);
        EXPECT_EQ(euroCentsOfFrancCents(-above), -euroAbove);
    }
}

// A fixed seed: the same sample on every run, over every size of figure.
TEST(EuroValue, MatchesTheExactRationalReadingOverASample)
{
    std::mt19937_64 random(655957);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 18);
        std::int64_t f = static_cast<std::int64_t>(random() % 1000000000000000000ull);
        for (int j = digits; j < 18; ++j)
            f /= 10;
        if (random() % 2)
            f = -f;
        ASSERT_TRUE(isEuroValue(f, euroCentsOfFrancCents(f))) << f;
    }
    // The ends of the range of sums the décompte can make.
    for (const std::int64_t f : {INT64_MAX, INT64_MAX - 1, INT64_MIN + 1, std::int64_t{276701161105643274}})
        EXPECT_TRUE(isEuroValue(f, euroCentsOfFrancCents(f))) << f;
}

TEST(EuroValue, WritesTheEuroValueOfAFigure)
{
    EXPECT_EQ(euroTextOf("  3400.00"), "518.33");
    EXPECT_EQ(euroTextOf("34000.00"), "5183.27");
    EXPECT_EQ(euroTextOf("-0.00"), "0.00");
    EXPECT_EQ(euroTextOf("-20.60"), "-3.14");
    EXPECT_EQ(euroTextOf("(trop grand pour être affiché)"), "");
    EXPECT_EQ(euroTextOf("12,5"), "");
}

} // namespace
} // namespace tarvel
