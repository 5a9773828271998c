// The code-page-1252 conversion of the registry store, checked against the
// system's own conversion (MultiByteToWideChar and WideCharToMultiByte with
// code page 1252) for every byte and every character of the basic plane, and
// on the texts that are not UTF-8.

#include "CodePage1252.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The code page number passed to MultiByteToWideChar and WideCharToMultiByte, so every expected
// value comes from the system's own table and not from the code under test.
constexpr UINT codePage1252 = 1252;

// The UTF-8 of UTF-16 text, by the system.
std::string utf8Of(const std::wstring &wide)
{
    // Empty text returns at once, so the two-call pattern below only ever runs with a non-zero
    // length.
    if (wide.empty())
        return {};
    // The first call passes no output buffer and only asks for the byte count. The second call
    // fills a string of exactly that size. For example, one wide character outside ASCII that
    // needs two UTF-8 bytes gives size 2 and a two-byte string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr,
                        nullptr);
    return utf8;
}

// Writes each byte as two upper-case hex digits and a space, so "\x80A" gives "80 41 " with a
// trailing space. Both sides of a comparison go through it, so a mismatch prints as readable
// digits and not as raw bytes.
std::string hexBytes(const std::string &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char b : bytes) {
        // The high four bits come first and the low four second, so 0xB0 gives 'B' then '0'.
        text += digits[b >> 4];
        text += digits[b & 0xF];
        text += ' ';
    }
    return text;
}

// For each of the 256 byte values, including zero (std::string(1, in) keeps the zero byte), the
// system decodes the byte to one UTF-16 unit. utf8Of turns that unit into UTF-8, which must equal
// what tarvel::utf8FromCodePage1252 gives for the same single byte.
TEST(CodePage1252, EveryByteReadsAsTheSystemReadsIt)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        wchar_t wide = 0;
        // A single-byte code page must give exactly one wide character per byte. ASSERT stops the
        // test there, so the comparison never uses an unfilled `wide`.
        ASSERT_EQ(MultiByteToWideChar(codePage1252, 0, &in, 1, &wide, 1), 1) << "byte " << byte;
        EXPECT_EQ(tarvel::utf8FromCodePage1252(std::string(1, in)), utf8Of(std::wstring(1, wide)))
            << "byte 0x" << std::hex << byte;
    }
}

// A character that WideCharToMultiByte can write only by putting its default
// character, or a look-alike, in its place is not in the code page.
std::optional<std::string> systemCodePage1252Of(wchar_t c)
{
    // Eight bytes is far more than one character of a single-byte code page can need.
    char out[8] = {};
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS stops a look-alike from being put in place of the character, and
    // usedDefault reports when the default character was put in. Either outcome, or a failed call,
    // gives nullopt.
    const int size = WideCharToMultiByte(codePage1252, WC_NO_BEST_FIT_CHARS, &c, 1, out, sizeof out, nullptr,
                                         &usedDefault);
    if (size <= 0 || usedDefault)
        return std::nullopt;
    return std::string(out, static_cast<std::size_t>(size));
}

// Walks every UTF-16 unit except the surrogates. Each one goes to UTF-8 and then through both the
// system and tarvel::codePage1252FromUtf8. The two must agree on whether the character is held
// and, when it is, on the exact bytes.
TEST(CodePage1252, EveryCharacterOfTheBasicPlaneWritesAsTheSystemWritesIt)
{
    int held = 0;
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // surrogates: not characters
        const std::string utf8 = utf8Of(std::wstring(1, static_cast<wchar_t>(c)));
        const std::optional<std::string> expected = systemCodePage1252Of(static_cast<wchar_t>(c));
        const std::optional<std::string> actual = tarvel::codePage1252FromUtf8(utf8);
        ASSERT_EQ(actual.has_value(), expected.has_value()) << "U+" << std::hex << c;
        if (expected) {
            // *actual is only dereferenced after the line above asserts that it has a value
            // exactly when expected does.
            ASSERT_EQ(hexBytes(*actual), hexBytes(*expected)) << "U+" << std::hex << c;
            ++held;
        }
    }
    EXPECT_EQ(held, 256); // one character for each byte, and no other
}

// `what` is the label used for the test name and for printing. `utf8` is the input, which in
// several cases is not well-formed UTF-8.
struct NotHeld {
    const char *what;
    std::string utf8;
};

// gtest calls this PrintTo when it prints a parameter, so a failure shows the label and not the
// raw bytes.
void PrintTo(const NotHeld &c, std::ostream *out) { *out << c.what; }

class CodePage1252NotHeld : public ::testing::TestWithParam<NotHeld> {};

// The whole text must give nullopt even when only one character in it is not held, as the "arrow
// among held characters" case shows.
TEST_P(CodePage1252NotHeld, GivesNothing)
{
    EXPECT_EQ(tarvel::codePage1252FromUtf8(GetParam().utf8), std::nullopt) << hexBytes(GetParam().utf8);
}

// Covers characters outside the basic plane or outside the code page, and malformed UTF-8:
// truncated sequences, overlong forms, an encoded surrogate, lone continuation or lead bytes, and
// raw code-page bytes.
INSTANTIATE_TEST_SUITE_P(
    Texts, CodePage1252NotHeld,
    ::testing::Values(NotHeld{"outside the basic plane", "\xF0\x9F\x98\x80"},
                      NotHeld{"last character of Unicode", "\xF4\x8F\xBF\xBF"},
                      NotHeld{"beyond Unicode", "\xF4\x90\x80\x80"},
                      NotHeld{"arrow among held characters", "x \xE2\x86\x92 y"},
                      NotHeld{"A with macron", "\xC4\x80"},
                      NotHeld{"lone continuation byte", "\x80"},
                      NotHeld{"raw code page byte", "n\xB0" "3"},
                      NotHeld{"truncated two bytes", "\xC3"},
                      NotHeld{"truncated three bytes", "\xE2\x82"},
                      NotHeld{"truncated at the end", "ok\xC2"},
                      NotHeld{"overlong slash", "\xC0\xAF"},
                      NotHeld{"overlong e acute", "\xE0\x83\xA9"},
                      NotHeld{"overlong four bytes", "\xF0\x80\x81\x81"},
                      NotHeld{"surrogate", "\xED\xA0\x80"},
                      NotHeld{"lead without continuation", "\xC3" "A"},
                      NotHeld{"byte FF", "\xFF"}),
    [](const ::testing::TestParamInfo<NotHeld> &param) {
        // gtest names may hold only letters, digits and underscores, so every other character
        // becomes '_': "byte FF" becomes "byte_FF". Two labels that differ only in punctuation
        // would clash.
        std::string name;
        for (const char *c = param.param.what; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// One text given in both encodings: `utf8` for one direction and `bytes` for the other.
struct Held {
    const char *what;
    std::string utf8;
    std::string bytes;
};

void PrintTo(const Held &c, std::ostream *out) { *out << c.what; }

class CodePage1252Held : public ::testing::TestWithParam<Held> {};

TEST_P(CodePage1252Held, ConvertsBothWays)
{
    const Held &c = GetParam();
    const std::optional<std::string> bytes = tarvel::codePage1252FromUtf8(c.utf8);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(hexBytes(*bytes), hexBytes(c.bytes));
    EXPECT_EQ(tarvel::utf8FromCodePage1252(c.bytes), c.utf8);
}

// The "zero character" case builds its strings with an explicit length of 3, so the zero byte
// stays inside and the conversion must carry it through rather than stop there.
INSTANTIATE_TEST_SUITE_P(
    Texts, CodePage1252Held,
    ::testing::Values(Held{"empty", "", ""},
                      Held{"degree sign", "Taux Emolument n\xC2\xB0" "3", "Taux Emolument n\xB0" "3"},
                      Held{"accents", "\xC3\xA9\xC3\xA0\xC3\xA7", "\xE9\xE0\xE7"},
                      Held{"euro", "\xE2\x82\xAC", "\x80"},
                      Held{"ligatures", "\xC5\x92\xC5\x93", "\x8C\x9C"},
                      Held{"y diaeresis both cases", "\xC3\xBF\xC5\xB8", "\xFF\x9F"},
                      Held{"undefined bytes", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D", "\x81\x8D\x8F\x90\x9D"},
                      Held{"zero character", std::string("a\0b", 3), std::string("a\0b", 3)},
                      Held{"control characters", "\x01\x1F\x7F", "\x01\x1F\x7F"}),
    [](const ::testing::TestParamInfo<Held> &param) {
        std::string name;
        for (const char *c = param.param.what; *c != '\0'; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
