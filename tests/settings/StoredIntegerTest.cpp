// The integers of the store: the texts that readInteger reads as an integer
// (and those it reads as the default), and the texts that writeInteger
// stores, through a store on a file of the test's own.

#include "SettingsStore.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace tarvel {
namespace {

// One text stored under "Top" and what readInteger must give for it; an empty expected means the
// text must fall back to whichever default the call passes.
struct ParseCase {
    const char *text;
    std::optional<std::int32_t> expected; // nothing: the default
};

// config_ is declared before store_, so it is constructed first and XDG_CONFIG_HOME already points
// at the case's own folder when store_ is constructed.
class ParseStoredIntegerTest : public ::testing::TestWithParam<ParseCase> {
protected:
    testing::TemporaryConfigFolder config_{testing::fastFolderParent()};
    SettingsStore store_;
};

// Two defaults tell the default from a stored integer that equals it.
TEST_P(ParseStoredIntegerTest, ReadsTheFormOrTheDefault)
{
    const ParseCase &c = GetParam();
    // writeString stores the raw text, so readInteger meets exactly the form under test.
    store_.writeString("Top", c.text);
    // For "abc" the expected value is empty, so value_or gives 77 and then -5; for "12" it gives
    // 12 both times.
    for (const std::int32_t defaultValue : {77, -5})
        EXPECT_EQ(store_.readInteger("Top", defaultValue), c.expected.value_or(defaultValue))
            << "text \"" << c.text << "\"";
}

// Signs and any number of leading zeros are accepted, and "-0" reads as 0.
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

// A hex value is accepted with "0x", "0X" or "$" and digits of either case; a sign may stand only
// before "$", so "-$1F" gives -31 while "-0x1F" and "$-1" give the default.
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

// Any character after the digits, a trailing blank included, turns the whole text into the
// default: "12abc" and "12 " are not read as 12.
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

// Both decimal and hex are held to the int32 range: "-$80000000" reaches INT32_MIN, while
// "0x80000000" and "0xFFFFFFFF" give the default instead of wrapping to a negative value.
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

// A value passed to writeInteger and the exact text the store must hold for it.
struct TextCase {
    std::int32_t value;
    const char *expected;
};

class StoredIntegerTextTest : public ::testing::TestWithParam<TextCase> {
protected:
    testing::TemporaryConfigFolder config_{testing::fastFolderParent()};
    SettingsStore store_;
};

TEST_P(StoredIntegerTextTest, IsPlainDecimal)
{
    store_.writeInteger("Left", GetParam().value);
    EXPECT_EQ(store_.readString("Left", "(missing)"), GetParam().expected);
    // The whole file must be one [General] section with a single newline-terminated "Left=" line,
    // so the value is written as plain decimal with no quoting.
    EXPECT_EQ(config_.settingsFileContents(), std::string("[General]\nLeft=") + GetParam().expected + '\n');
}

TEST_P(StoredIntegerTextTest, ReadsBackAsTheSameValue)
{
    store_.writeInteger("Left", GetParam().value);
    // 12345 is not among the cases' values, so a fall back to the default would show as a failure.
    EXPECT_EQ(store_.readInteger("Left", 12345), GetParam().value);
}

// Both int32 limits are included, so INT32_MIN must be written as "-2147483648" and read back
// unchanged.
INSTANTIATE_TEST_SUITE_P(Values, StoredIntegerTextTest, ::testing::Values(
    TextCase{-8, "-8"},
    TextCase{0, "0"},
    TextCase{300, "300"},
    TextCase{10, "10"},
    TextCase{INT32_MAX, "2147483647"},
    TextCase{INT32_MIN, "-2147483648"}));

} // namespace
} // namespace tarvel
