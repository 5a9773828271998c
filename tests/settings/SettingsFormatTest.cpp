// The settings file's format, seen through the store and the file's bytes:
// the kinds of line, names and their escapes, the two forms of a text, and a
// file read in blocks whatever the length of its lines.

#include "SettingsError.h"
#include "SettingsStore.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tarvel {
namespace {

const std::string wrongType = "error:Type de données incorrect pour 'Taux TVA 1'";

std::string replacementCharacters(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "\xEF\xBF\xBD";
    return text;
}

class SettingsFormatTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(config_.isValid()); }

    // What a read shows: the text, "(missing)", or "error:" and the error's text.
    static std::string reading(std::string_view name)
    {
        try {
            return SettingsStore().readString(name, "(missing)");
        } catch (const SettingsError &e) {
            return std::string("error:") + e.what();
        }
    }

    std::string readingIn(const std::string &contents, std::string_view name) const
    {
        config_.writeSettingsFile(contents);
        return reading(name);
    }

    testing::TemporaryConfigFolder config_{testing::fastFolderParent()};
};

// ---- Lines ----------------------------------------------------------------------

// A section line opens the store's section or another: "Top" after it reads
// or not.
TEST_F(SettingsFormatTest, SectionLines)
{
    const std::pair<std::string, bool> cases[] = {
        {"[General]", true},
        {"  [ GENERAL ]  ; note", true},
        {"[General", true},
        {"[general]x", true},
        {"[Other]", false},
        {"[]", false},
        {"[%General]", false},
        {"[Gen eral]", false},
        // Only the first 4 KB of a line are looked at.
        {"[General" + std::string(5000, ' ') + "]", false},
    };
    for (const auto &[line, storeSection] : cases)
        EXPECT_EQ(readingIn("[Other]\n" + line + "\nTop=12\n", "Top"), storeSection ? "12" : "(missing)") << line;
}

TEST_F(SettingsFormatTest, ValueLines)
{
    const struct {
        std::string line;
        std::string name;
        std::string reading;
    } cases[] = {
        {"Left=300", "Left", "300"},
        {"  Left \t=  300 ", "Left", "  300 "},
        {"Taux TVA 1==1", "Taux TVA 1", "=1"},
        {"Taux%20TVA%201=\"1\"", "Taux TVA 1", "1"},
        {"@x=1", "@x", "1"},
        {"[x=1", "[x", "(missing)"},
        {"; Left=1", "Left", "(missing)"},
        {"# Left=1", "Left", "(missing)"},
        {"no equals sign", "no equals sign", "(missing)"},
        // A name whose "=" comes after the first 4 KB is not seen.
        {std::string(5000, 'n') + "=1", std::string(5000, 'n'), "(missing)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readingIn("[General]\n" + c.line + "\n", c.name), c.reading) << c.line;
}

// A new value goes after the last value line of the section: before lines
// that hold no value.
TEST_F(SettingsFormatTest, LinesThatHoldNoValue)
{
    for (const std::string line : {"=1", "  =1", "; Left=1", "# Left=1", "no equals sign", "", " \t "}) {
        config_.writeSettingsFile("[General]\nTop=7\n" + line + "\n");
        SettingsStore().writeString("Left", "5");
        EXPECT_EQ(config_.settingsFileContents(), "[General]\nTop=7\nLeft=5\n" + line + "\n") << '[' << line << ']';
    }
}

// ---- Names ------------------------------------------------------------------------

TEST_F(SettingsFormatTest, EscapedNames)
{
    const std::pair<const char *, const char *> cases[] = {
        {"Taux%20Emolument%20n%B03", "Taux Emolument n\xC2\xB0" "3"},
        {"Prix%20%U20AC", "Prix \xE2\x82\xAC"},
        {"%UD83D%UDE00", "\xF0\x9F\x98\x80"},
        {"%UD83D", "\xEF\xBF\xBD"},
        {"%3d%3D", "=="},
        {"50%", "50%"},
        {"%4", "%4"},
        {"%G1", "%G1"},
        {"%U12", "%U12"},
        {"%U12G4", "%U12G4"},
        {"caf\xE9%21", "caf\xEF\xBF\xBD!"},
        {"a\\b", "a\\b"},
        {"plain", "plain"},
    };
    for (const auto &[raw, name] : cases)
        EXPECT_EQ(readingIn(std::string("[General]\n") + raw + "=v\n", name), "v") << raw;
    // A zero character in a name, raw or escaped, is part of it.
    for (const std::string &raw : {std::string("Top\0x", 5), std::string("Top%00x"), std::string("Top%00")})
        EXPECT_EQ(readingIn("[General]\n" + raw + "=v\n", "Top"), "(missing)") << raw;
}

// Every name the store writes reads back as itself; a plain name is written
// as it is, any other with escapes.
TEST_F(SettingsFormatTest, WrittenNamesReadBack)
{
    const std::vector<std::string> names = {
        "Left", "Taux Emolument n\xC2\xB0" "3", "a=b", "%41", " x", "x ", "\tx", "[x]", ";x", "#x", "x;y#z[w]",
        "a\nb", "a\rb", "\xEF\xBB\xBFx", "x\xEF\xBB\xBF", "@x", "\"x\"", "x\\y", "\xF0\x9F\x98\x80", "caf\xE9",
        std::string(4095, 'n')};
    SettingsStore store;
    for (const std::string &name : names) {
        store.writeString(name, "v");
        EXPECT_EQ(store.readString(name, "(missing)"), "v") << name;
    }
    for (const std::string &name : names)
        EXPECT_EQ(store.readString(name, "(missing)"), "v") << name;
    const std::string file = config_.settingsFileContents();
    EXPECT_NE(file.find("\nTaux Emolument n\xC2\xB0" "3=v\n"), std::string::npos);
    EXPECT_NE(file.find("\na%3Db=\"v\"\n"), std::string::npos);
    EXPECT_NE(file.find("\n%20x=\"v\"\n"), std::string::npos);
    EXPECT_NE(file.find("\n%UFEFFx=\"v\"\n"), std::string::npos);
    EXPECT_NE(file.find("\ncaf\xE9=v\n"), std::string::npos);

    // Names that the file cannot hold: nothing is written.
    for (const std::string &refused : {std::string(), std::string("a=\xE9"), std::string("a=\xC0\xAF"),
                                       std::string(4096, 'n')}) {
        EXPECT_THROW(store.writeString(refused, "1"), SettingsError) << refused;
        EXPECT_EQ(config_.settingsFileContents(), file);
    }
}

// ---- Texts --------------------------------------------------------------------------

// The escaped form, after an escaped name.
TEST_F(SettingsFormatTest, EscapedForm)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\"    20.60\"", "    20.60"},
        {"  19.6  ", "19.6"},
        {"a\\\"b", "a\"b"},
        {"x\\\\y", "x\\y"},
        {"\\a\\b\\f\\n\\r\\t\\v\\'\\?\\q", "\a\b\f\n\r\t\v'?"},
        {"\\x41\\x20ac\\101\\60", "A\xE2\x82\xAC" "A0"},
        {"\\x1\\x1f\\x31", "\x01\x1F" "1"},
        {"\\x", ""},
        {"a  \\", "a  "},
        {"1,2,3", "1,2,3"},
        {"1, 5 ,  6", "1,5,6"},
        {"\"a, b\", c", "a, b,c"},
        {"1,", "1,"},
        {"a\"b\"c", "abc"},
        {"\"a;b\" ; comment", "a;b"},
        {"a;b", "a"},
        {"a\\;b", "ab"},
        {"\"unclosed", "unclosed"},
        {"\"x\\0y\"", "x"},
        {"@@abc", "@abc"},
        {"@abc", "@abc"},
        {"@", "@"},
        {"@@a, b", "@a,b"},
        {"@ByteArray()", ""},
        {"@String(a\\0b)", "a"},
        {"@String(ab", "@String(ab"},
        {"@Invalid() x", "@Invalid() x"},
        {"@(1 2)", "@(1 2)"},
        {"@Rect 1(2)", "@Rect 1(2)"},
        // UTF-8 in, UTF-16 code units in the escapes.
        {"\"n\xC2\xB0\xE2\x82\xAC\xF0\x9F\x98\x80\"", "n\xC2\xB0\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"\"\\xd83d\\xde00\"", "\xF0\x9F\x98\x80"},
        {"\"\\xdc00\\x61\\xd800\"", "\xEF\xBF\xBD" "a\xEF\xBF\xBD"},
        {"caf\xE9", "caf\xEF\xBF\xBD"},
        // Each byte of no valid sequence: truncated, overlong, a surrogate, beyond U+10FFFF.
        {"a\xFF\xC2\xE0\x80\x80\xED\xA0\x80\xF4\x90\x80\x80", "a" + replacementCharacters(12)},
    };
    for (const auto &[field, text] : cases)
        EXPECT_EQ(readingIn("[General]\nTaux%20TVA%201=" + field + "\n", "Taux TVA 1"), text) << field;
    // After a plain name only a text that starts with '"' or '@' is escaped.
    EXPECT_EQ(readingIn("[General]\nTaux TVA 1=  19.6 ; x\n", "Taux TVA 1"), "  19.6 ; x");
    EXPECT_EQ(readingIn("[General]\nTaux TVA 1=\"19.6\" ; x\n", "Taux TVA 1"), "19.6");
    EXPECT_EQ(readingIn("[General]\nTaux TVA 1=@@19.6\n", "Taux TVA 1"), "@19.6");
}

// Every "@Type(...)" but "@String(...)" and "@ByteArray()", and a list with
// an item that starts with a single "@", hold values of another type.
TEST_F(SettingsFormatTest, ValuesOfAnotherType)
{
    for (const std::string field :
         {"@a, b", "@ByteArray(x)", "@Invalid()", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)",
          "@Variant(\\0\\0\\0\\n\\0\\0\\0\\x4\\0h\\0i)", "@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)", "@Variant()",
          "@Rect(1 2 3 4)", "@Rect(1 2 3)", "@Size(1 2)", "@Point(1)2)", "@DateTime(\\0\\0\\0\\x10)", "@x()",
          "\"@Point(1 2)\""}) {
        EXPECT_EQ(readingIn("[General]\nTaux%20TVA%201=" + field + "\n", "Taux TVA 1"), wrongType) << field;
        EXPECT_EQ(readingIn("[General]\nTaux TVA 1=" + field + "\n", "Taux TVA 1"), wrongType) << field;
    }
}

// Any text the store writes reads back exactly, after a plain name and after
// an escaped one, and stays on its line: seeded random texts of the
// characters that matter to the format.
TEST_F(SettingsFormatTest, WrittenTextsReadBack)
{
    const std::uint32_t seed = std::random_device{}();
    std::cout << "[ seed     ] " << seed << std::endl;
    std::mt19937 random(seed);
    const std::vector<std::string> pieces = {"0", "5", " ", "\t", "\"", "\\", ";", ",", "=", "@", "%", "\n", "\r",
                                             "#", "[", "]", "x", "(", ")", "\xC3\xA9", "\xF0\x9F\x98\x80", "\x01", "\x7F"};
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 12);
    SettingsStore store;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += pieces[piece(random)];
        for (const char *name : {"Top", "a=b"}) {
            store.writeString(name, text);
            ASSERT_EQ(store.readString(name, "(missing)"), text) << "seed " << seed << ", round " << round;
        }
        const std::string file = config_.settingsFileContents();
        ASSERT_EQ(std::count(file.begin(), file.end(), '\n'), 3) << "seed " << seed << ":\n" << file;
    }
}

// ---- A file read in blocks -----------------------------------------------------------

// Lines of any length, across the blocks the file is read in, with either
// line end, and a last line without one: every value reads as its line
// holds it, and a write changes its own line alone.
TEST_F(SettingsFormatTest, LinesOfAnyLengthAcrossBlocks)
{
    const std::uint32_t seed = std::random_device{}();
    std::cout << "[ seed     ] " << seed << std::endl;
    std::mt19937 random(seed);
    const auto lengthUpTo = [&](std::uint32_t limit) { return random() % (random() % 4 == 0 ? limit : 100); };
    for (int round = 0; round < 8; ++round) {
        std::string file = "[General]\n";
        std::vector<std::pair<std::string, std::string>> values;
        std::vector<std::size_t> valueLineStarts;
        for (int line = 0; line < 60; ++line) {
            std::string text;
            for (std::uint32_t i = lengthUpTo(150000); i > 0; --i)
                text += "ab =;,5"[random() % 7];
            const bool isValue = random() % 2 == 0;
            if (isValue) {
                values.emplace_back("k" + std::to_string(line), text);
                valueLineStarts.push_back(file.size());
                file += "k" + std::to_string(line) + '=' + text;
            } else {
                file += "; " + text;
            }
            file += line == 59 && round % 2 == 0 ? "" : random() % 2 == 0 ? "\n" : "\r\n";
        }
        config_.writeSettingsFile(file);
        for (const auto &[name, text] : values)
            ASSERT_EQ(reading(name), text) << "seed " << seed << ", round " << round << ", " << name;

        // The first value written anew: the bytes of its text alone change.
        SettingsStore().writeString(values.front().first, "new");
        const std::size_t textStart = valueLineStarts.front() + values.front().first.size() + 1;
        std::string expected = file;
        expected.replace(textStart, values.front().second.size(), "new");
        ASSERT_EQ(config_.settingsFileContents(), expected) << "seed " << seed << ", round " << round;
    }
}

} // namespace
} // namespace tarvel
