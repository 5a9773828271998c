/*
 * Tests how a held extended value becomes a money text. The value is first rounded to an integer
 * count of ten-thousandths, and that count is then rounded to cents and written with two decimals,
 * right-aligned in at least nine characters. Inputs go through parseAmount and are widened from
 * Real48, so each case tests the value as held, not the decimal that was typed. A count beyond the
 * int64 range throws FloatInvalidOperation. The last test checks that a cents-based writer gives
 * the same text as a digit-based one over a wide sample.
 */
#include "FloatError.h"
#include "MoneyText.h"
#include "MoneyTextDigits.h"
#include "ParseAmount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

using tarvel::Extended;
using tarvel::MoneyText;
using tarvel::parseAmount;
using tarvel::roundToTenThousandths;

namespace {

// The held value of a typed text, as every figure on screen is.
Extended typed(const char *text) { return parseAmount(text).toExtended(); }

// typedText is read through parseAmount, count is the expected number of ten-thousandths after the
// first rounding, and expected is the final text.
struct MoneyCase {
    const char *typedText;
    std::int64_t count;
    const char *expected;
};

TEST(MoneyText, WritesTwoDecimalsRightAlignedInNineCharacters)
{
    // "-0.004" and "-0.0049" keep their minus sign even though they round to zero cents. Around
    // 999999.99, the width grows to ten characters once the body no longer fits in nine.
    const MoneyCase table[] = {
        {"0", 0, "     0.00"},
        {"20.6", 206000, "    20.60"},
        {"-5", -50000, "    -5.00"},
        {"0.125", 1250, "     0.13"},
        {"-0.125", -1250, "    -0.13"},
        {"2.675", 26750, "     2.68"},          // held as 2.67499999999927...
        {"0.004950001", 50, "     0.01"},        // 0.0050 first, then 0.01
        {"-0.004", -40, "    -0.00"},
        {"-0.0049", -49, "    -0.00"},
        {"-0.005", -50, "    -0.01"},
        {"53.805", 538050, "    53.81"},
        {"999999.994", 9999999940, "999999.99"},
        {"-99999.99", -999999900, "-99999.99"},
        {"999999.995", 9999999950, "1000000.00"},   // held as 999999.99499988...
        {"1234567.891", 12345678910, "1234567.89"},
        {"10000000000.01", 100000000000156, "10000000000.02"}, // held as ...0.015625
        {"4950000", 49500000000, "4950000.00"},
        {"922337203685376", 9223372036853760000, "922337203685376.00"}, // the largest shown
        {"-922337203685376", -9223372036853760000, "-922337203685376.00"},
    };
    // Each row checks both stages, so a wrong final text can be traced to either the first or the
    // second rounding.
    for (const MoneyCase &c : table) {
        EXPECT_EQ(roundToTenThousandths(typed(c.typedText)), c.count) << c.typedText;
        EXPECT_EQ(MoneyText(typed(c.typedText)), c.expected) << c.typedText;
    }
}

// 0.03125 is held exactly and is 312.5 ten-thousandths, rounded to the even 312 and then to 3
// cents. 0.09375 is 937.5, rounded to 938 and then to 9 cents.
TEST(MoneyText, BreaksTenThousandthTiesToEven)
{
    const MoneyCase table[] = {
        {"0.03125", 312, "     0.03"},
        {"0.09375", 938, "     0.09"},
        {"-0.03125", -312, "    -0.03"},
        {"0.00005", 0, "     0.00"}, // held just above or below the tie, never a carry into cents
    };
    for (const MoneyCase &c : table) {
        EXPECT_EQ(roundToTenThousandths(typed(c.typedText)), c.count) << c.typedText;
        EXPECT_EQ(MoneyText(typed(c.typedText)), c.expected) << c.typedText;
    }
}

TEST(MoneyText, AboveEightTimesTenToTheFourteenRoundsTwice)
{
    // 18 digits hold only three decimals here: 0.0049 goes to 0.005, then to 0.01.
    const Extended x = Extended::fromInt64(900000000000000) + Extended::fromInt64(49) / Extended::fromInt64(10000);
    // 9 x 10^14 x 10^4 + 49 = 9000000000000000049, which still fits below the int64 limit of about
    // 9.22 x 10^18.
    EXPECT_EQ(roundToTenThousandths(x), 9000000000000000049);
    EXPECT_EQ(MoneyText(x), "900000000000000.01");
}

TEST(MoneyText, FailsBeyondTheTenThousandthsCount)
{
    // 922337203686400 x 10^4 = 9223372036864000000, which exceeds 9223372036854775807.
    // 922337203685376 from the first table still fits.
    EXPECT_THROW(MoneyText(typed("922337203686400")), tarvel::FloatInvalidOperation);
    EXPECT_THROW(MoneyText(typed("-922337203686400")), tarvel::FloatInvalidOperation);
    EXPECT_THROW(MoneyText(typed("1e38")), tarvel::FloatInvalidOperation);
    // 1e15 x 10^4 = 10^19 is out of int64 range, so the count stage fails on its own, before any
    // text is written.
    EXPECT_THROW(roundToTenThousandths(typed("1e15")), tarvel::FloatInvalidOperation);
}

TEST(MoneyText, NeverCutsALongBody)
{
    // The size check and the non-blank first character show that bodies wider than nine characters
    // get no padding and are not cut.
    for (const char *text : {"1000000", "-100000", "123456789012.34"}) {
        const std::string money = MoneyText(typed(text));
        EXPECT_GE(money.size(), 9u);
        EXPECT_NE(money.front(), ' ') << money;
    }
}

} // namespace

namespace {

// Below 10^18 the fast form must give the defining form's text exactly.
TEST(MoneyText, CentsFormMatchesTheDigitFormBelowTenToTheEighteen)
{
    // Every count from -200000 to 2000000 is checked, covering all cent boundaries at small
    // magnitudes.
    for (std::int64_t c = -200000; c <= 2000000; ++c)
        ASSERT_EQ(tarvel::moneyTextByCents(c), tarvel::moneyTextByDigits(c)) << c;

    // The seed is printed with each failure so that the failing sample can be reproduced.
    const std::uint64_t seed = testing::UnitTest::GetInstance()->random_seed();
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> digits(1, 18);
    for (int i = 0; i < 200000; ++i) {
        // Magnitudes spread over every digit count, with the half-cent tie often.
        std::int64_t limit = 1;
        for (int d = digits(random); d > 0; --d)
            limit *= 10;
        // The remainder modulo 10^d gives a magnitude below 10^d, with d from 1 to 18, so small
        // and large magnitudes are sampled about equally often.
        std::int64_t c = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(limit));
        if (i % 3 == 0)
            c = c / 100 * 100 + 50;
        if (i % 2 == 0)
            c = -c;
        // Only magnitudes below 10^18 are compared, the range where both forms must agree.
        if (c <= -1000000000000000000 || c >= 1000000000000000000)
            continue;
        ASSERT_EQ(tarvel::moneyTextByCents(c), tarvel::moneyTextByDigits(c)) << c << " (seed " << seed << ")";
    }
    // These edge values sit at the top of the range: both sides of a last-two-digit 50, the
    // largest magnitude, and its negative.
    for (std::int64_t c : {999999999999999949, 999999999999999950, 999999999999999999, -999999999999999999})
        EXPECT_EQ(tarvel::moneyTextByCents(c), tarvel::moneyTextByDigits(c)) << c;
}

} // namespace
