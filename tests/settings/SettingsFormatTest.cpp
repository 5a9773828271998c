// The pieces of the settings file's format on their own: lines, names, the
// two forms of a text, and the scanner that splits a file into lines.

#include "SettingsFileScanner.h"
#include "SettingsLine.h"
#include "SettingsValueText.h"
#include "TestFiles.h"
#include "Utf16Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tarvel {
namespace {

// ---- Lines ----------------------------------------------------------------------

TEST(SettingsLineTest, TellsTheKindOfALine)
{
    using Kind = SettingsLine::Kind;
    const struct {
        const char *head;
        Kind kind;
        bool storeSection;
        const char *rawName;
        const char *text; // what follows the "="
    } cases[] = {
        {"[General]", Kind::Section, true, "", ""},
        {"  [ GENERAL ]  ; note", Kind::Section, true, "", ""},
        {"[General", Kind::Section, true, "", ""},
        {"[Other]", Kind::Section, false, "", ""},
        {"[]", Kind::Section, false, "", ""},
        {"[%General]", Kind::Section, false, "", ""},
        {"Left=300", Kind::Value, false, "Left", "300"},
        {"  Left \t=  300 ", Kind::Value, false, "Left", "  300 "},
        {"Taux TVA 1==1", Kind::Value, false, "Taux TVA 1", "=1"},
        {"Taux%20TVA%201=\"1\"", Kind::Value, false, "Taux%20TVA%201", "\"1\""},
        {"@x=1", Kind::Value, false, "@x", "1"},
        {"=1", Kind::Other, false, "", ""},
        {"  =1", Kind::Other, false, "", ""},
        {"; Left=1", Kind::Other, false, "", ""},
        {"# Left=1", Kind::Other, false, "", ""},
        {"no equals sign", Kind::Other, false, "", ""},
        {"", Kind::Other, false, "", ""},
        {" \t ", Kind::Other, false, "", ""},
    };
    for (const auto &c : cases) {
        const SettingsLine line = readSettingsLine(c.head, true);
        EXPECT_EQ(line.kind, c.kind) << c.head;
        EXPECT_EQ(line.opensStoreSection, c.storeSection) << c.head;
        EXPECT_EQ(line.rawName, c.rawName) << c.head;
        if (line.kind == Kind::Value) {
            EXPECT_EQ(std::string_view(c.head).substr(line.textOffset), c.text) << c.head;
        }
    }
    // Only part of a long line: a section whose "]" is not in it is not the store's.
    EXPECT_FALSE(readSettingsLine("[General", false).opensStoreSection);
    EXPECT_EQ(readSettingsLine("Left", false).kind, SettingsLine::Kind::Other);
}

TEST(SettingsLineTest, ReadsEscapedNames)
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
        {"a\\b", "a\\b"},
        {"plain", "plain"},
    };
    for (const auto &[raw, name] : cases)
        EXPECT_EQ(settingsNameOf(raw), name) << raw;
}

// Every name the store writes reads back as itself, and a plain name is
// written as it is.
TEST(SettingsLineTest, WrittenNamesReadBack)
{
    const std::vector<std::string> names = {
        "Left", "Taux Emolument n\xC2\xB0" "3", "a=b", "%41", " x", "x ", "\tx", "[x]", ";x", "#x", "x;y#z[w]",
        "a\nb", "a\rb", "\xEF\xBB\xBFx", "x\xEF\xBB\xBF", "@x", "\"x\"", "x\\y", "\xF0\x9F\x98\x80", "caf\xE9"};
    for (const std::string &name : names) {
        const std::optional<std::string> line = settingsLineFor(name, "v");
        ASSERT_TRUE(line.has_value()) << name;
        const SettingsLine read = readSettingsLine(*line, true);
        ASSERT_EQ(read.kind, SettingsLine::Kind::Value) << *line;
        EXPECT_TRUE(namesValue(read, name)) << *line;
        EXPECT_EQ(readValueText(std::string_view(*line).substr(read.textOffset), read.nameIsEscaped),
                  (StoredValue{StoredValue::Kind::Text, "v"}))
            << *line;
    }
    EXPECT_EQ(settingsLineFor("Taux TVA 1", "  5"), "Taux TVA 1=  5");
    EXPECT_EQ(settingsLineFor("a=b", "1"), "a%3Db=\"1\"");
    EXPECT_FALSE(settingsLineFor("", "1").has_value());
    EXPECT_FALSE(settingsLineFor("a=\xE9", "1").has_value()) << "an escaped name must be UTF-8";
    EXPECT_FALSE(settingsLineFor(std::string(settingsLineHeadLimit, 'n'), "1").has_value());
    EXPECT_TRUE(settingsLineFor(std::string(settingsLineHeadLimit - 1, 'n'), "1").has_value());
}

// ---- Texts ------------------------------------------------------------------------

StoredValue text(std::string t)
{
    return {StoredValue::Kind::Text, std::move(t)};
}

const StoredValue wrongType{StoredValue::Kind::WrongType, {}};
const StoredValue unreadable{StoredValue::Kind::Unreadable, {}};

TEST(SettingsValueTextTest, ReadsTheEscapedForm)
{
    const struct {
        const char *field;
        StoredValue value;
    } cases[] = {
        {"\"    20.60\"", text("    20.60")},
        {"  19.6  ", text("19.6")},
        {"a\\\"b", text("a\"b")},
        {"x\\\\y", text("x\\y")},
        {"\\a\\b\\f\\n\\r\\t\\v\\'\\?\\q", text("\a\b\f\n\r\t\v'?")},
        {"\\x41\\x20ac\\101\\60", text("A\xE2\x82\xAC" "A0")},
        {"\\x1\\x1f\\x31", text("\x01\x1F" "1")},
        {"\\x", text("")},
        {"a  \\", text("a  ")},
        {"1,2,3", text("1,2,3")},
        {"1, 5 ,  6", text("1,5,6")},
        {"\"a, b\", c", text("a, b,c")},
        {"1,", text("1,")},
        {"a\"b\"c", text("abc")},
        {"\"a;b\" ; comment", text("a;b")},
        {"a;b", text("a")},
        {"\"unclosed", text("unclosed")},
        {"\"x\\0y\"", text("x")},
        {"\"\\xd83d\\xde00\"", text("\xF0\x9F\x98\x80")},
        {"\"\\xd800\"", text("\xEF\xBF\xBD")},
        {"caf\xE9", text("caf\xEF\xBF\xBD")},
        {"@@abc", text("@abc")},
        {"@abc", text("@abc")},
        {"@", text("@")},
        {"@@a, b", text("@a,b")},
        {"@a, b", wrongType},
        {"@ByteArray()", text("")},
        {"@ByteArray(x)", wrongType},
        {"@String(a\\0b)", text("a")},
        {"@Invalid()", unreadable},
        {"@Invalid() x", text("@Invalid() x")},
        {"@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)", wrongType},
        {"@Variant(\\0\\0\\0\\n\\0\\0\\0\\x4\\0h\\0i)", text("hi")},
        {"@Variant(\\0\\0\\0\\n\\xff\\xff\\xff\\xff)", text("")},
        {"@Variant(\\0\\0\\0\\n\\0\\0\\0\\x3\\0h\\0)", text("")},
        {"@Variant(\\0\\0\\0\\n\\0\\0\\0\\x4\\0h\\0)", text("h)")},
        {"@Variant(\\0\\0\\0\\f\\0\\0\\0\\0)", text("")},
        {"@Variant(\\0\\0\\0\\f\\0\\0\\0\\x1x)", wrongType},
        {"@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)", text("")},
        {"@Variant()", unreadable},
        {"@Variant(\\0\\0\\0\\0)", unreadable},
        {"@Variant(\\0\\0\\x10\\0)", unreadable},
        {"@Variant(\\0\\0\\0@)", wrongType},
        {"@Rect(1 2 3 4)", wrongType},
        {"@Rect(1 2 3)", text("@Rect(1 2 3)")},
        {"@Size(1 2)", wrongType},
        {"@Point(1 2)", wrongType},
        {"@Point(1)2)", wrongType},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readValueText(c.field, true), c.value) << c.field;
    EXPECT_EQ(readValueText("  19.6 ; x", false), text("  19.6 ; x"));
    EXPECT_EQ(readValueText("\"19.6\"", false), text("19.6"));
}

// Any text the store writes reads back exactly, in either form: seeded
// random texts of the characters that matter to the format.
TEST(SettingsValueTextTest, WrittenTextsReadBack)
{
    const std::uint32_t seed = std::random_device{}();
    std::cout << "[ seed     ] " << seed << std::endl;
    std::mt19937 random(seed);
    const std::vector<std::string> pieces = {"0", "5", " ", "\t", "\"", "\\", ";", ",", "=", "@", "%", "\n", "\r",
                                             "#", "[", "]", "x", "\xC3\xA9", "\xF0\x9F\x98\x80", "\x01", "\x7F"};
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 20000; ++round) {
        std::string t;
        for (int i = length(random); i > 0; --i)
            t += pieces[piece(random)];
        for (const bool escapedName : {false, true}) {
            const std::optional<std::string> field = valueTextField(t, escapedName);
            ASSERT_TRUE(field.has_value()) << "seed " << seed;
            ASSERT_EQ(readValueText(*field, escapedName), text(t)) << "seed " << seed << ": [" << *field << ']';
            ASSERT_EQ(field->find_first_of("\r\n"), std::string::npos);
        }
    }
}

// ---- UTF-8 and UTF-16 ---------------------------------------------------------------

TEST(Utf16TextTest, ConvertsBothWays)
{
    EXPECT_EQ(utf16FromUtf8("n\xC2\xB0\xE2\x82\xAC\xF0\x9F\x98\x80"), u"n\u00B0\u20AC\U0001F600");
    EXPECT_EQ(utf16FromUtf8("a\xFF\xC2\xE0\x80\x80\xED\xA0\x80\xF4\x90\x80\x80"), u"a" + std::u16string(12, u'\uFFFD'));
    EXPECT_EQ(utf8FromUtf16(u"n\u00B0\U0001F600"), "n\xC2\xB0\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8FromUtf16(std::u16string{0xDC00, u'a', 0xD800}), "\xEF\xBF\xBD" "a\xEF\xBF\xBD");
    EXPECT_TRUE(isValidUtf8("caf\xC3\xA9 \xF0\x9F\x98\x80"));
    EXPECT_FALSE(isValidUtf8("caf\xE9"));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));
}

// ---- The scanner ------------------------------------------------------------------------

struct Line {
    std::uint64_t start;
    std::uint64_t length;
    unsigned endLength;
    std::string head;
    bool operator==(const Line &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Line &l)
{
    return os << '{' << l.start << ", " << l.length << ", " << l.endLength << ", \"" << l.head << "\"}";
}

// The lines of a text as the format defines them, the simple way.
std::vector<Line> linesOf(const std::string &text, std::size_t headLimit)
{
    std::vector<Line> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = text.find('\n', start);
        std::size_t length = (newline == std::string::npos ? text.size() : newline) - start;
        unsigned endLength = newline == std::string::npos ? 0 : 1;
        if (endLength == 1 && length > 0 && text[start + length - 1] == '\r') {
            --length;
            endLength = 2;
        }
        lines.push_back({start, length, endLength, text.substr(start, std::min(length, headLimit))});
        start += length + endLength;
    }
    return lines;
}

// A file that does not end within the first block is read on only when it
// is a plain file: /dev/zero never ends.
TEST(SettingsFileScannerTest, ReadsNoFurtherThanTheFirstBlockOfAnythingButAPlainFile)
{
    const int fd = ::open("/dev/zero", O_RDONLY);
    ASSERT_GE(fd, 0);
    SettingsFileScanner scanner(fd, std::nullopt, 16);
    EXPECT_THROW(scanner.next(), SettingsFileScanner::NotAPlainFile);
    ::close(fd);
}

TEST(SettingsFileScannerTest, SplitsAFileIntoLinesWhateverTheBlockSize)
{
    const std::uint32_t seed = std::random_device{}();
    std::cout << "[ seed     ] " << seed << std::endl;
    std::mt19937 random(seed);
    const testing::TemporaryFolder folder;
    const std::string path = folder.filePath("lines");
    const char alphabet[] = {'a', '\n', '\r', '\n', ' ', '=', '\0'};
    for (int round = 0; round < 400; ++round) {
        std::string text(random() % 200, 'x');
        for (char &c : text)
            c = alphabet[random() % sizeof alphabet];
        testing::writeFile(path, text);
        const std::size_t bufferSize = 1 + random() % 20;
        const std::size_t headLimit = 1 + random() % 12;

        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        // The size told, or found by reading (then asked of the system past one block).
        const std::optional<std::uint64_t> size = round % 2 == 0 ? std::optional<std::uint64_t>(text.size())
                                                                 : std::nullopt;
        SettingsFileScanner scanner(fd, size, headLimit, bufferSize);
        std::vector<Line> found;
        while (const std::optional<ScannedLine> line = scanner.next())
            found.push_back({line->start, line->length, line->endLength, std::string(line->head)});
        ::close(fd);
        ASSERT_EQ(found, linesOf(text, headLimit))
            << "seed " << seed << ", round " << round << ", block " << bufferSize << ", head " << headLimit;
    }
}

} // namespace
} // namespace tarvel
