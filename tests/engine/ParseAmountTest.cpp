/*
 * Tests parseAmount, which reads a decimal text into a Real48: leading spaces, an optional sign,
 * digits with an optional point, and an optional E exponent. Reading stops at the end of the
 * longest well-formed prefix, and a text with no digits reads as zero. Decimals round to the
 * nearest extended value and then to Real48, with ties away from zero. Magnitudes beyond the held
 * range throw FloatOverflow, and so does a digit accumulator that grows too large, even when the
 * final value would fit.
 */
#include "FloatError.h"
#include "ParseAmount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using tarvel::Extended;
using tarvel::parseAmount;
using tarvel::Real48;

namespace {

// Builds the expected value by extended division and narrowing, so halves such as 25/2 come out
// exact without relying on parseAmount itself.
Real48 exact(std::int64_t numerator, std::int64_t denominator = 1)
{
    return Real48::fromExtended(Extended::fromInt64(numerator) / Extended::fromInt64(denominator));
}

struct ExactCase {
    std::string text;
    Real48 expected;
};

TEST(ParseAmount, ReadsWellFormedTexts)
{
    // Empty, blank-only and sign-only texts read as zero, and so does an exponent marker with no
    // digits before it. Underflow such as 1e-5000 gives zero rather than an error, and thirty
    // digits with leading zeros still read as 12.
    const ExactCase table[] = {
        {"", exact(0)},           {" 7", exact(7)},          {"   -5", exact(-5)},
        {"-3", exact(-3)},        {"+4", exact(4)},          {"12.5", exact(25, 2)},
        {".5", exact(1, 2)},      {"5.", exact(5)},          {".", exact(0)},
        {"-.", exact(0)},         {"1e3", exact(1000)},      {"1.5e2", exact(150)},
        {"15E-1", exact(3, 2)},   {"E5", exact(0)},          {"-", exact(0)},
        {"+", exact(0)},          {"    ", exact(0)},        {"1e-40", exact(0)},
        {"0e5119", exact(0)},     {"1e-5000", exact(0)},     {"-0", exact(0)},
        {"1099511627776", exact(std::int64_t{1} << 40)},
        // 2^40 + 1 is a tie between two held values: away from zero.
        {"1099511627777", exact((std::int64_t{1} << 40) + 2)},
        {"000000000000000000000000000012", exact(12)},
    };
    for (const ExactCase &c : table)
        EXPECT_EQ(parseAmount(c.text), c.expected) << '"' << c.text << '"';
}

// A text that is not well formed reads as its longest well-formed prefix.
TEST(ParseAmount, ReadsMalformedTextsAsTheirLongestWellFormedPrefix)
{
    // "1.2.3" stops after "1.2" and is compared with parseAmount of that prefix, because 1.2 has
    // no exact held value. An incomplete exponent such as "1e+" is dropped together with its
    // marker.
    const ExactCase table[] = {
        {"12,50", exact(12)},     {"12.5x", exact(25, 2)},   {"12.5 ", exact(25, 2)},
        {"-12,5", exact(-12)},    {"1.5e2x", exact(150)},    {"1.2.3", parseAmount("1.2")},
        {"3e", exact(3)},         {"1e", exact(1)},          {"1e+", exact(1)},
        {"2E-", exact(2)},        {"- 5", exact(0)},         {"abc", exact(0)},
        {"\t5", exact(0)},        {"0x10", exact(0)},        {"inf", exact(0)},
        {"nan", exact(0)},        {"1e2e3", exact(100)},     {"-4.5.6", exact(-9, 2)},
        {"7000.01 ", parseAmount("7000.01")},
        {"12\xC2\xA0" "5", exact(12)}, // a no-break space is not a blank
        {std::string("9\0" "9", 3), exact(9)},
    };
    for (const ExactCase &c : table)
        EXPECT_EQ(parseAmount(c.text), c.expected) << '"' << c.text << '"';
}

// Decimal texts read as the Real48 nearest to the extended value nearest to them.
TEST(ParseAmount, ReadsDecimalsToTheNearestHeldValue)
{
    // The bytes are the stored Real48 form. The trailing comments give the held values, which fall
    // just below or above the decimal; this is why money rounding of these texts can differ from
    // rounding the decimal.
    const struct {
        const char *text;
        Real48::Bytes bytes;
    } table[] = {
        {"7000.01", {0x8D, 0xE1, 0x7A, 0x14, 0xC0, 0x5A}},          // 7000.009999997914...
        {"53.805", {0x86, 0x85, 0xEB, 0x51, 0x38, 0x57}},           // 53.80499999999301...
        {"2.675", {0x82, 0x33, 0x33, 0x33, 0x33, 0x2B}},            // 2.67499999999927...
        {"999999.995", {0x94, 0x85, 0xEB, 0xFF, 0x23, 0x74}},       // 999999.99499988...
        {"10000000000.01", {0xA2, 0x01, 0x00, 0xF9, 0x02, 0x15}},   // 10000000000.015625
        {"-2.1", {0x82, 0x66, 0x66, 0x66, 0x66, 0x86}},
    };
    for (const auto &c : table)
        EXPECT_EQ(parseAmount(c.text).bytes(), c.bytes) << c.text;
}

TEST(ParseAmount, OverflowsBeyondTheHeldRange)
{
    // "0e5120" and "E5120" overflow even though their value is zero, while "0e5119" reads as zero.
    // So an exponent of 5120 or more fails whatever the digits are.
    const std::string tooLarge[] = {
        "1e39", "-1e39", "1.7015e38", "0e5120", "E5120", "1e5000", "1e4931",
        std::string(5000, '9'),   // the accumulator itself overflows
        "1e9999999999999",        // exponents beyond nine digits saturate
    };
    for (const std::string &text : tooLarge)
        EXPECT_THROW(parseAmount(text), tarvel::FloatOverflow) << text.substr(0, 20);

    // 1.7e38 reads but 1.7015e38 overflows, so the largest held value lies between them.
    EXPECT_NO_THROW(parseAmount("1.7e38"));
    // Every digit goes through the accumulator, trailing zeros too.
    EXPECT_THROW(parseAmount("1." + std::string(5000, '0')), tarvel::FloatOverflow);
}

TEST(ParseAmount, LongTextsReadWithoutError)
{
    // Many fraction digits: scaled down, exact to the held precision.
    EXPECT_EQ(parseAmount("0." + std::string(4999, '0') + "1"), exact(0));
    // 4000 trailing zeros grow the accumulator to 10^4000, which is within extended range, whereas
    // the 5000 zeros above pass it.
    EXPECT_EQ(parseAmount("1." + std::string(4000, '0')), exact(1));
    // 100000 leading spaces and 100000 trailing junk characters both read without error.
    EXPECT_EQ(parseAmount(std::string(100000, ' ') + "42"), exact(42));
    EXPECT_EQ(parseAmount("42" + std::string(100000, 'x')), exact(42));
}

} // namespace
