// Figures read as cents and written back, and sums added in cents: exact
// decimal work on the window's texts, no floating point.

#include "MoneyCents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace tarvel {
namespace {

// Each row pairs a text with the cents it reads as, or with no value when the text is refused. The
// accepted rows allow leading blanks and a minus sign, and they need exactly two digits after a
// point. "-0.00" reads as plain 0, and the 18-digit row is the largest accepted.
TEST(MoneyCents, ReadsTheWindowsFiguresExactly)
{
    struct Case {
        const char *text;
        std::optional<std::int64_t> cents;
    } const table[] = {
        {"   888.00", 88800},
        {"0.00", 0},
        {"-0.00", 0},
        {"-0.50", -50},
        {"   -20.60", -2060},
        {"1000000.00", 100000000},
        {"922337203685477.58", 92233720368547758}, // the largest money text
        {"9999999999999999.99", 999999999999999999},
        {"99999999999999999.99", std::nullopt}, // 19 digits
        {"12,50", std::nullopt},
        {"1.5", std::nullopt},
        {"1.500", std::nullopt},
        {".50", std::nullopt},
        {"-.50", std::nullopt},
        {"+1.00", std::nullopt},
        {"1 000.00", std::nullopt},
        {"1e3.00", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"(trop grand pour être affiché)", std::nullopt},
    };
    // The text is streamed between quotes so that a failing row with blanks, or an empty text, is
    // still visible in the message.
    for (const Case &c : table)
        EXPECT_EQ(centsOfMoneyText(c.text), c.cents) << '"' << c.text << '"';
}

// Written texts have no leading blanks, unlike the padded texts the reading table accepts. The
// INT64_MIN row checks the one value whose magnitude has no positive int64.
TEST(MoneyCents, WritesCentsAsTheWindowDoesWithoutPadding)
{
    struct Case {
        std::int64_t cents;
        const char *text;
    } const table[] = {
        {88800, "888.00"}, {0, "0.00"},    {5, "0.05"},       {-5, "-0.05"},
        {-50, "-0.50"},    {100, "1.00"}, {424893, "4248.93"}, {INT64_MIN, "-92233720368547758.08"},
    };
    for (const Case &c : table)
        EXPECT_EQ(moneyTextOfCents(c.cents), c.text) << c.cents;
}

// A fixed seed: the same sample on every run.
TEST(MoneyCents, WrittenCentsReadBack)
{
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<std::int64_t> cents(-999999999999999999, 999999999999999999);
    for (int i = 0; i < 10000; ++i) {
        // The first 2000 values are every integer from -1000 to 999, which covers zero, single
        // cents and the sign change. The rest are random within 18 digits, the most that reading
        // accepts.
        const std::int64_t c = i < 2000 ? i - 1000 : cents(random);
        // ASSERT stops at the first failing value rather than flooding the log, and the message
        // shows the written text that failed to read back.
        ASSERT_EQ(centsOfMoneyText(moneyTextOfCents(c)), c) << moneyTextOfCents(c);
    }
}

TEST(MoneyCents, AddsFiguresExactlyInCents)
{
    // 888 + 3178 + 182.93 = 4248.93. Padded addends are accepted, and the sum is written unpadded.
    EXPECT_EQ(sumOfMoneyTexts({"   888.00", "  3178.00", "   182.93"}), "4248.93");
    // Where binary floating point would not give these digits.
    EXPECT_EQ(sumOfMoneyTexts({"0.10", "0.20", "0.30"}), "0.60");
    EXPECT_EQ(sumOfMoneyTexts({"300000000588.00", "100000019998.00", "61800000121.13"}), "461800020707.13");
    // 3 x 92233720368547758 = 276701161105643274 cents. That is above the largest money text but
    // still within int64, so the sum is written.
    EXPECT_EQ(sumOfMoneyTexts({"922337203685477.58", "922337203685477.58", "922337203685477.58"}),
              "2767011611056432.74");
    EXPECT_EQ(sumOfMoneyTexts({"0.00", "0.00", "-20.60"}), "-20.60");
    // A negative zero among the addends leaves the sum as 0.00, with no minus sign.
    EXPECT_EQ(sumOfMoneyTexts({"0.00", "-0.00", "0.00"}), "0.00");
    // A single unreadable addend turns the whole sum into the empty text, not a partial sum.
    EXPECT_EQ(sumOfMoneyTexts({"888.00", "abc", "1.00"}), "");
    // With no addends the sum is zero, written as 0.00.
    EXPECT_EQ(sumOfMoneyTexts({}), "0.00");
}

} // namespace
} // namespace tarvel
