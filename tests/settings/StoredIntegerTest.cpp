#include "StoredInteger.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace tarvel {
namespace {

struct ParseCase {
    const char *text;
    std::optional<std::int32_t> expected;
};

class ParseStoredIntegerTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseStoredIntegerTest, ReadsTheFormOrNothing)
{
    const ParseCase &c = GetParam();
    EXPECT_EQ(parseStoredInteger(c.text), c.expected) << "text \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Decimal, ParseStoredIntegerTest, ::testing::Values(
    ParseCase{"12", 12},
    ParseCase{"0", 0},
    ParseCase{"-0", 0},
    ParseCase{"300", 300},
    ParseCase{"-8", -8},
    ParseCase{"+12", 12},
    ParseCase{"007", 7},
    ParseCase{"000000000000000000012", 12}));

INSTANTIATE_TEST_SUITE_P(LeadingBlanks, ParseStoredIntegerTest, ::testing::Values(
    ParseCase{" 12", 12},
    ParseCase{"    -8", -8},
    ParseCase{"  $1F", 31},
    ParseCase{"\t12", std::nullopt},    // only blanks are skipped
    ParseCase{"   ", std::nullopt},
    ParseCase{" 0x1F", std::nullopt})); // "0x" counts only at the very start

INSTANTIATE_TEST_SUITE_P(Hexadecimal, ParseStoredIntegerTest, ::testing::Values(
    ParseCase{"0x1F", 31},
    ParseCase{"0X1F", 31},
    ParseCase{"0x1f", 31},
    ParseCase{"0x0", 0},
    ParseCase{"$1F", 31},
    ParseCase{"$1f", 31},
    ParseCase{"+$1F", 31},
    ParseCase{"-$1F", -31},
    ParseCase{"0x7FFFFFFF", INT32_MAX},
    ParseCase{"$7FFFFFFF", INT32_MAX},
    ParseCase{"-$80000000", INT32_MIN},
    ParseCase{"0x", std::nullopt},      // two characters: read as decimal
    ParseCase{"0x-1", std::nullopt},
    ParseCase{"0x 1F", std::nullopt},
    ParseCase{"0x1G", std::nullopt},
    ParseCase{"$", std::nullopt},
    ParseCase{"$-1", std::nullopt},
    ParseCase{"-0x1F", std::nullopt},
    ParseCase{"x1F", std::nullopt},
    ParseCase{"1F", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(NotAnInteger, ParseStoredIntegerTest, ::testing::Values(
    ParseCase{"", std::nullopt},
    ParseCase{"abc", std::nullopt},
    ParseCase{"12abc", std::nullopt},
    ParseCase{"12 ", std::nullopt},
    ParseCase{"1,5", std::nullopt},
    ParseCase{"1.5", std::nullopt},
    ParseCase{"- 8", std::nullopt},
    ParseCase{"+-8", std::nullopt},
    ParseCase{"-", std::nullopt},
    ParseCase{"+", std::nullopt},
    ParseCase{"1e3", std::nullopt},
    ParseCase{"\xC2\xB0", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(Range, ParseStoredIntegerTest, ::testing::Values(
    ParseCase{"2147483647", INT32_MAX},
    ParseCase{"-2147483648", INT32_MIN},
    ParseCase{"2147483648", std::nullopt},
    ParseCase{"-2147483649", std::nullopt},
    ParseCase{"4294967295", std::nullopt},
    ParseCase{"4294967296", std::nullopt},
    ParseCase{"99999999999999999999999999", std::nullopt},
    ParseCase{"0x80000000", std::nullopt},
    ParseCase{"0xFFFFFFFF", std::nullopt},
    ParseCase{"$100000000", std::nullopt},
    ParseCase{"-$80000001", std::nullopt}));

struct TextCase {
    std::int32_t value;
    const char *expected;
};

class StoredIntegerTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(StoredIntegerTextTest, IsPlainDecimal)
{
    EXPECT_EQ(storedIntegerText(GetParam().value), GetParam().expected);
}

TEST_P(StoredIntegerTextTest, ReadsBackAsTheSameValue)
{
    EXPECT_EQ(parseStoredInteger(storedIntegerText(GetParam().value)), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredIntegerTextTest, ::testing::Values(
    TextCase{-8, "-8"},
    TextCase{0, "0"},
    TextCase{300, "300"},
    TextCase{10, "10"},
    TextCase{INT32_MAX, "2147483647"},
    TextCase{INT32_MIN, "-2147483648"}));

} // namespace
} // namespace tarvel
