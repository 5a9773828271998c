// The store as its callers see it: names, texts, integers, defaults, the
// four errors, and where the user's file lives.

#include "FileSettingsBackend.h"
#include "SettingsError.h"
#include "SettingsErrorText.h"
#include "ParseAmount.h"
#include "RateSet.h"
#include "SettingsStore.h"
#include "StoredRates.h"
#include "StoredValueNames.h"
#include "TestFiles.h"
#include "TrickyTexts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace tarvel {
namespace {

using testing::EnvironmentChange;
using testing::TemporaryConfigFolder;
using testing::TemporaryFolder;

// The two UTF-8 bytes of the degree sign, which the fee rates' names carry; kept apart so the
// names are built from it rather than typed with a look-alike.
const std::string degreeSign = "\xC2\xB0";

// Each test gets a fresh TemporaryConfigFolder, and a default-built SettingsStore finds its file
// inside it, so tests never share a settings file.
class SettingsStoreTest : public ::testing::Test {
protected:
    // A folder that could not be made would send every read and write elsewhere, so the test stops
    // at once.
    void SetUp() override { ASSERT_TRUE(config_.isValid()); }

    TemporaryConfigFolder config_;
};

// ---- Where the store lives --------------------------------------------------

TEST_F(SettingsStoreTest, LivesInTheUsersConfigFolder)
{
    // The default store's path must be the one the fixture's folder computes; later tests rely on
    // this to inspect the file's bytes.
    EXPECT_EQ(SettingsStore().location(), config_.settingsFile());
}

// The home folder of the password entry for the real user id, or an empty text when there is no
// entry; the expected path when HOME cannot be used.
std::string passwordEntryHome()
{
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? entry->pw_dir : "";
}

// XDG_CONFIG_HOME when it is an absolute path, else ~/.config; a relative
// or empty one is ignored (it would put the file under whatever folder the
// program was started from), and without HOME the home folder is that of
// the password entry (not "/").
TEST_F(SettingsStoreTest, FollowsTheXdgRules)
{
    // A real folder stands in for HOME so the expected paths can be built from it.
    const TemporaryFolder home;
    ASSERT_TRUE(home.isValid());
    const std::string inHome = home.path() + "/.config/Tarvel/Tarvel.conf";
    const std::string inPasswordHome = passwordEntryHome() + "/.config/Tarvel/Tarvel.conf";
    // One row per environment: what XDG_CONFIG_HOME and HOME hold, and the file path the store
    // must choose.
    const struct {
        const char *what;
        const char *xdgConfigHome; // nullptr: unset
        const char *homeVariable;  // nullptr: unset
        std::string expected;
    } cases[] = {
        {"absolute", "/srv/conf", home.path().c_str(), "/srv/conf/Tarvel/Tarvel.conf"},
        {"absolute with a final slash", "/srv/conf/", home.path().c_str(), "/srv/conf/Tarvel/Tarvel.conf"},
        {"relative", "conf", home.path().c_str(), inHome},
        {"dot", ".", home.path().c_str(), inHome},
        {"empty", "", home.path().c_str(), inHome},
        {"unset", nullptr, home.path().c_str(), inHome},
        {"no HOME", nullptr, nullptr, inPasswordHome},
        {"empty HOME", nullptr, "", inPasswordHome},
        {"relative HOME", "conf", "home", inPasswordHome},
    };
    // Both variables are set inside the loop body, so each case sees only its own pair of values.
    for (const auto &c : cases) {
        const EnvironmentChange xdg("XDG_CONFIG_HOME", c.xdgConfigHome);
        const EnvironmentChange homeChange("HOME", c.homeVariable);
        // For example, "/srv/conf/" loses its final slash and gives
        // "/srv/conf/Tarvel/Tarvel.conf", while "conf" falls back to HOME's ".config".
        EXPECT_EQ(SettingsStore().location(), c.expected) << c.what;
    }
}

// With a relative XDG_CONFIG_HOME nothing lands under the current folder.
TEST_F(SettingsStoreTest, RelativeXdgConfigHomeWritesUnderHome)
{
    // Two folders: one as HOME, one made the current folder, so a path resolved against the
    // current folder would show up in it.
    const TemporaryFolder home;
    const TemporaryFolder current;
    ASSERT_TRUE(home.isValid() && current.isValid());
    const EnvironmentChange xdg("XDG_CONFIG_HOME", "conf");
    const EnvironmentChange homeChange("HOME", home.path().c_str());
    // The folder to return to is saved first, because the write must run with the empty folder as
    // the current one.
    const std::string previous = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(current.path().c_str()), 0);
    SettingsStore().writeString("Left", "12");
    // The folder is restored before the checks, so a failed check does not leave the rest of the
    // run in the temporary folder.
    EXPECT_EQ(::chdir(previous.c_str()), 0);
    EXPECT_TRUE(testing::entriesOf(current.path()).empty());
    // The file appears under HOME's ".config", and the folder it was started from stays empty.
    EXPECT_TRUE(testing::exists(home.path() + "/.config/Tarvel/Tarvel.conf"));
}

// Reads of a store whose file does not exist return their defaults and make no folder.
TEST_F(SettingsStoreTest, ReadsCreateNothing)
{
    const SettingsStore store;
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "0");
    EXPECT_EQ(store.readInteger("Left", 0), 0);
    EXPECT_FALSE(testing::exists(config_.storeFolder()));
}

// ---- Texts ------------------------------------------------------------------

TEST_F(SettingsStoreTest, TrickyTextsReadBackExactly)
{
    // Writing and reading go through two different store objects, so the texts must come back from
    // the file itself.
    SettingsStore writer;
    for (const TrickyText &t : trickyTexts())
        writer.writeString(t.what, t.text);

    const SettingsStore reader;
    for (const TrickyText &t : trickyTexts())
        EXPECT_EQ(reader.readString(t.what, "(missing)"), t.text) << t.what;
    // The folder holds only the settings file and the lock file after all the writes, so no
    // leftover file remains.
    EXPECT_EQ(config_.storeFolderEntries(), testing::fileAndLock);
}

TEST_F(SettingsStoreTest, TrickyTextsReadBackExactlyUnderTrickyNames)
{
    // Names that need escapes or hold the format's own marks: brackets, comment marks, line
    // breaks, a byte order mark, slashes and a four-byte character.
    const std::vector<std::string> names = {
        "Taux Emolument n" + degreeSign + "3", "Clé accentuée", "a=b", "x;y", "  leading blanks",
        "trailing blank ", "quote\"d", "back\\slash", "[Section]", "#hash", ";semicolon", "%20", "50%",
        "@at", "line\nbreak", "cr\rhere", "\xEF\xBB\xBF" "bom", "tab\tin", "/", "Section/Name", "\xF0\x9F\x98\x80"};
    const std::vector<TrickyText> texts = trickyTexts();
    SettingsStore store;
    // Texts are paired with names by index modulo the text count, so names beyond the text list
    // wrap around to its start.
    for (std::size_t i = 0; i < names.size(); ++i)
        store.writeString(names[i], texts[i % texts.size()].text);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(store.readString(names[i], "(missing)"), texts[i % texts.size()].text) << names[i];
}

// Seeded random texts of any characters but the zero one, valid UTF-8 or not.
TEST_F(SettingsStoreTest, RandomTextsReadBackExactly)
{
    // The seed is printed so a failing run can be repeated with the same texts.
    const std::uint32_t seed = std::random_device{}();
    std::cout << "[ seed     ] " << seed << std::endl;
    std::mt19937 random(seed);
    // Bytes run from 1 to 255: a zero byte would end the text early, which
    // TextEndsAtItsFirstZeroCharacter covers on its own.
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> length(0, 40);
    SettingsStore store;
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int i = length(random); i > 0; --i)
            text += static_cast<char>(byte(random));
        // A line break, or a leading quote or at sign, forces the escaped form. Only those texts
        // may be refused, when they are not UTF-8.
        const bool escaped = text.find_first_of("\r\n") != std::string::npos || text.starts_with('"')
            || text.starts_with('@');
        // A refused write leaves nothing to compare, so the round moves on to the next text.
        try {
            store.writeString("Taux TVA 1", text);
        } catch (const SettingsError &e) {
            // Only a text of the escaped form that is not UTF-8 may be refused.
            EXPECT_TRUE(escaped) << "seed " << seed << ", round " << round << ": " << e.what();
            continue;
        }
        // ASSERT stops at the first text that does not read back, with the seed and round needed
        // to repeat it.
        ASSERT_EQ(store.readString("Taux TVA 1", "(missing)"), text) << "seed " << seed << ", round " << round;
    }
}

// The program's own value names: there must be 21, all different, and each must hold its own
// value.
TEST_F(SettingsStoreTest, TheTwentyOneNamesAreDistinctValues)
{
    const std::vector<std::string> names = testing::storedValueNames();
    ASSERT_EQ(names.size(), 21U);
    // A set drops duplicates, so a size of 21 proves no two names are the same.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 21U);

    SettingsStore store;
    // Each name gets "v" and its index, so a value that lands under the wrong name shows which
    // one.
    for (std::size_t i = 0; i < names.size(); ++i)
        store.writeString(names[i], "v" + std::to_string(i));
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(store.readString(names[i], "0"), "v" + std::to_string(i)) << names[i];
    // The fee rates' names carry the degree sign U+00B0, not a look-alike.
    EXPECT_EQ(store.readString("Taux Emolument n" + degreeSign + "9", "0"), "v18");
    // The same name with a look-alike byte pair in place of the degree sign must be a different,
    // missing value.
    EXPECT_EQ(store.readString("Taux Emolument n\xC2\xBA" "9", "0"), "0");
    // Names are written as they are.
    EXPECT_NE(config_.settingsFileContents().find("\nTaux Emolument n\xC2\xB0" "9=v18\n"), std::string::npos);
}

// A stored "0" must read exactly like a missing value when the default is also "0", both for texts
// and for integers.
TEST_F(SettingsStoreTest, ZeroReadsLikeAMissingValue)
{
    SettingsStore store;
    const std::string missing = store.readString("Taux TVA 1", "0");
    store.writeString("Taux TVA 1", "0");
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), missing);
    EXPECT_EQ(missing, "0");

    const std::int32_t missingPosition = store.readInteger("Left", 0);
    store.writeString("Left", "0");
    EXPECT_EQ(store.readInteger("Left", 0), missingPosition);
}

// A stored empty text is a value: the default "0" must not be returned for it.
TEST_F(SettingsStoreTest, EmptyTextReadsAsEmptyNotAsTheDefault)
{
    SettingsStore store;
    store.writeString("Taux TVA 2", "");
    EXPECT_EQ(store.readString("Taux TVA 2", "0"), "");
}

// The std::string constructor with a length keeps the zero byte and "junk", eight bytes in all;
// the store keeps only "1.5".
TEST_F(SettingsStoreTest, TextEndsAtItsFirstZeroCharacter)
{
    SettingsStore store;
    store.writeString("Taux TVA 3", std::string("1.5\0junk", 8));
    EXPECT_EQ(store.readString("Taux TVA 3", "0"), "1.5");
}

TEST_F(SettingsStoreTest, WritesLeaveOtherValuesAlone)
{
    SettingsStore store;
    store.writeString("Taux TVA 1", "19.6");
    store.writeString("Taux TVA 2", "5.5");
    store.writeString("Taux TVA 1", "20.6");
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "20.6");
    EXPECT_EQ(store.readString("Taux TVA 2", "0"), "5.5");
}

// An empty name, or one with a zero byte, is not a value: reads give the default and writes throw.
TEST_F(SettingsStoreTest, NamesOfNoValue)
{
    SettingsStore store;
    // Reading such a name returns the default instead of throwing.
    EXPECT_EQ(store.readString("", "d"), "d");
    EXPECT_EQ(store.readString(std::string("a\0b", 3), "d"), "d");
    EXPECT_EQ(errorText([&] { store.writeString("", "x"); }), "Erreur à définition des données pour ''");
    // The error's text ends where the name's zero character comes.
    EXPECT_EQ(errorText([&] { store.writeString(std::string("a\0b", 3), "x"); }),
              "Erreur à définition des données pour 'a");
    // A 5000-character name is refused in full, and the whole name still appears in the error's
    // text.
    EXPECT_EQ(errorText([&] { store.writeString(std::string(5000, 'n'), "x"); }),
              "Erreur à définition des données pour '" + std::string(5000, 'n') + "'");
    // None of the refused writes created the settings file.
    EXPECT_FALSE(testing::exists(config_.settingsFile()));
}

// A text that only the escaped form can hold (it holds a line break) but that
// is not UTF-8 is refused, not stored as something else.
TEST_F(SettingsStoreTest, TextTheFileCannotHoldIsRefused)
{
    // The first write makes the file exist, so the refused write below is checked against a real
    // file.
    SettingsStore store;
    store.writeString("Left", "1");
    // The lambda is run at once and returns the caught error by value, so its text and file can be
    // checked afterwards; without a throw, "(no error)" fails the check.
    const SettingsError error = [&] {
        try {
            store.writeString("Taux TVA 1", "caf\xE9\nau lait");
        } catch (const SettingsError &e) {
            return e;
        }
        return SettingsError("(no error)");
    }();
    EXPECT_STREQ(error.what(), "Erreur à définition des données pour 'Taux TVA 1'");
    EXPECT_EQ(error.file(), config_.settingsFile());
    // Nothing was stored under the refused name, not even a changed text.
    EXPECT_EQ(store.readString("Taux TVA 1", "(missing)"), "(missing)");
    // Without the line break it is written as it stands.
    store.writeString("Taux TVA 1", "caf\xE9");
    EXPECT_EQ(store.readString("Taux TVA 1", "(missing)"), "caf\xE9");
}

// ---- Integers ---------------------------------------------------------------

struct IntegerCase {
    // The text written under "Top", as a plain line.
    const char *stored;
    // What readInteger must return; 77 means the text was rejected and the default came back.
    std::int32_t expected; // with the default 77
};

// Each parameter runs in its own fixture, with its own temporary folder.
class ReadIntegerTest : public SettingsStoreTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(ReadIntegerTest, ReadsTheStoredText)
{
    SettingsStore store;
    // The text is written as is, so what is tested is readInteger's parsing of it, not how it was
    // stored.
    store.writeString("Top", GetParam().stored);
    EXPECT_EQ(store.readInteger("Top", 77), GetParam().expected) << '"' << GetParam().stored << '"';
}

// Accepted forms: leading blanks, a sign, and hexadecimal with "0x", "0X" or "$", so "$1F" reads
// as 31 and "-$1F" as -31.
INSTANTIATE_TEST_SUITE_P(Forms, ReadIntegerTest, ::testing::Values(
    IntegerCase{"12", 12},
    IntegerCase{" 12", 12},
    IntegerCase{"+12", 12},
    IntegerCase{"-8", -8},
    IntegerCase{"0x1F", 31},
    IntegerCase{"0X1F", 31},
    IntegerCase{"$1F", 31},
    IntegerCase{"-$1F", -31},
    IntegerCase{"0", 0}));

// Anything after the digits, including a trailing blank, a comma or a decimal point, makes the
// whole text fall back to the default.
INSTANTIATE_TEST_SUITE_P(Defaults, ReadIntegerTest, ::testing::Values(
    IntegerCase{"abc", 77},
    IntegerCase{"", 77},
    IntegerCase{"12abc", 77},
    IntegerCase{"12 ", 77},
    IntegerCase{"1,5", 77},
    IntegerCase{"    20.60", 77}));

// The signed 32-bit range: "0xFFFFFFFF" is 4294967295, above INT32_MAX, so it gives the default
// instead of wrapping around to -1.
INSTANTIATE_TEST_SUITE_P(Range, ReadIntegerTest, ::testing::Values(
    IntegerCase{"2147483647", INT32_MAX},
    IntegerCase{"-2147483648", INT32_MIN},
    IntegerCase{"2147483648", 77},
    IntegerCase{"-2147483649", 77},
    IntegerCase{"0xFFFFFFFF", 77},
    IntegerCase{"12345678901234567890", 77}));

// With no stored value, whatever default is passed comes back, including a negative one.
TEST_F(SettingsStoreTest, MissingIntegerReadsAsTheDefault)
{
    const SettingsStore store;
    EXPECT_EQ(store.readInteger("Left", 0), 0);
    EXPECT_EQ(store.readInteger("Left", -5), -5);
}

TEST_F(SettingsStoreTest, WriteIntegerStoresItsDecimalText)
{
    // Cases include both ends of the 32-bit range, where the decimal text is longest.
    const struct {
        std::int32_t value;
        const char *text;
    } cases[] = {{-8, "-8"}, {0, "0"}, {300, "300"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
    SettingsStore store;
    for (const auto &c : cases) {
        // The same name is rewritten each round, so each round checks that the old line is
        // replaced.
        store.writeInteger("Left", c.value);
        EXPECT_EQ(store.readString("Left", "(missing)"), c.text);
        EXPECT_EQ(store.readInteger("Left", 77), c.value);
        // The integer is stored as a plain line, "Left=" then its decimal text, with no quotes or
        // escapes.
        EXPECT_NE(config_.settingsFileContents().find(std::string("\nLeft=") + c.text + '\n'), std::string::npos);
    }
}

// ---- Lines as a person or another program wrote them -------------------------

struct LineCase {
    // Shown in place of the case when a test fails, through PrintTo.
    const char *what;
    // The whole file's bytes, written before the store is made.
    std::string contents;
    std::string name;
    std::string text; // "(missing)" when no value reads
};

// GoogleTest prints a failing parameter with PrintTo; printing only the label keeps long or binary
// file contents out of the report.
void PrintTo(const LineCase &c, std::ostream *os)
{
    *os << c.what;
}

// Each case writes its own file and reads one name from it.
class HandEditTest : public SettingsStoreTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(HandEditTest, ReadsAsTheTextTheLineHolds)
{
    config_.writeSettingsFile(GetParam().contents);
    // For example, "  Top = 7" reads under "Top" as " 7": blanks around the name are dropped, and
    // the text keeps the blank after "=".
    EXPECT_EQ(SettingsStore().readString(GetParam().name, "(missing)"), GetParam().text);
}

// A plain line reads as exactly what follows its "=".
INSTANTIATE_TEST_SUITE_P(PlainLines, HandEditTest, ::testing::Values(
    LineCase{"comma", "[General]\nTaux TVA 1=19,6\n", "Taux TVA 1", "19,6"},
    LineCase{"comma blank", "[General]\nLeft=1, 5\n", "Left", "1, 5"},
    LineCase{"leading blanks", "[General]\nTaux Droit P. 1=    20.60\n", "Taux Droit P. 1", "    20.60"},
    LineCase{"trailing blank", "[General]\nTop=19.6 \n", "Top", "19.6 "},
    LineCase{"blanks around the equals sign", "[General]\n  Top = 7\n", "Top", " 7"},
    LineCase{"semicolon", "[General]\nTop=12 ; was 10\n", "Top", "12 ; was 10"},
    LineCase{"backslashes", "[General]\nTop=C:\\Temp\\new\n", "Top", "C:\\Temp\\new"},
    LineCase{"equals sign", "[General]\nTop=a=b\n", "Top", "a=b"},
    LineCase{"quote inside", "[General]\nTop=a\"b\"\n", "Top", "a\"b\""},
    LineCase{"raw degree sign", "[General]\nTaux Emolument n\xC2\xB0" "3=12,5\n", "Taux Emolument n\xC2\xB0" "3", "12,5"},
    LineCase{"Latin-1 text", "[General]\nTaux TVA 1=19\xB0\n", "Taux TVA 1", "19\xB0"},
    LineCase{"carriage return inside", "[General]\nTop=1\r2\n", "Top", "1\r2"},
    LineCase{"empty value", "[General]\nTop=\n", "Top", ""},
    LineCase{"no final line end", "[General]\nTop=12", "Top", "12"},
    LineCase{"Windows line ends", "\xEF\xBB\xBF[General]\r\nTop=12\r\nLeft=3\r\n", "Left", "3"},
    LineCase{"zero byte", std::string("[General]\nTop=1\0002\n", 18), "Top", "1"}));

// A text that starts with '"' or '@', or follows an escaped name, is read as
// earlier versions wrote it.
INSTANTIATE_TEST_SUITE_P(EscapedLines, HandEditTest, ::testing::Values(
    LineCase{"quoted blanks", "[General]\nTaux Droit P. 2=\"    20.60\"\n", "Taux Droit P. 2", "    20.60"},
    LineCase{"quoted, then a comment", "[General]\nTop=\"7\" ; was 6\n", "Top", "7"},
    LineCase{"escaped name", "[General]\nTaux%20Emolument%20n%B03=2.5\n", "Taux Emolument n\xC2\xB0" "3", "2.5"},
    LineCase{"escaped name, list", "[General]\nTaux%20TVA%201=1, 5\n", "Taux TVA 1", "1,5"},
    LineCase{"escaped name, trimmed", "[General]\nTaux%20TVA%201=  19.6  \n", "Taux TVA 1", "19.6"},
    LineCase{"escaped name, comment", "[General]\nTaux%20TVA%201=12 ; was 10\n", "Taux TVA 1", "12"},
    LineCase{"escaped name, backslashes", "[General]\nTaux%20TVA%201=x\\\\y\\\"\\n\n", "Taux TVA 1", "x\\y\"\n"},
    LineCase{"wide escape", "[General]\nPrix%20%U20AC=5\n", "Prix \xE2\x82\xAC", "5"},
    LineCase{"percent sign", "[General]\n50%=5\n", "50%", "5"},
    LineCase{"doubled at sign", "[General]\nTop=@@x\n", "Top", "@x"},
    LineCase{"at sign", "[General]\nTop=@home\n", "Top", "@home"},
    LineCase{"empty bytes", "[General]\nTop=@ByteArray()\n", "Top", ""},
    LineCase{"string", "[General]\nTop=@String(ab)\n", "Top", "ab"},
    LineCase{"at sign and brackets", "[General]\nTop=@(1 2)\n", "Top", "@(1 2)"},
    LineCase{"type, then more", "[General]\nTop=@Rect(1 2) x\n", "Top", "@Rect(1 2) x"}));

// Which lines are the store's: those of "[General]" and those before any
// section line; the last of a name counts.
INSTANTIATE_TEST_SUITE_P(Sections, HandEditTest, ::testing::Values(
    LineCase{"no section line", "Top=12\n", "Top", "12"},
    LineCase{"before the first section", "Top=12\n[Other]\nTop=13\n", "Top", "12"},
    LineCase{"other section", "[Other]\nTop=12\n", "Top", "(missing)"},
    LineCase{"section in any case", "[general]\nTop=12\n", "Top", "12"},
    LineCase{"blanks in the brackets", "[ General ] text\nTop=12\n", "Top", "12"},
    LineCase{"escaped section name", "[%General]\nTop=12\n", "Top", "(missing)"},
    LineCase{"section without a name", "[]\nTop=12\n", "Top", "(missing)"},
    LineCase{"unclosed section", "[General\nTop=12\n", "Top", "12"},
    LineCase{"case of the name", "[General]\ntop=12\n", "Top", "(missing)"},
    LineCase{"comment", "[General]\n;Top=12\n# Top=13\n", "Top", "(missing)"},
    LineCase{"the last counts", "[General]\nTop=1\nTop=2\n", "Top", "2"},
    LineCase{"the last section counts", "[General]\nTop=1\n[X]\nTop=9\n[General]\nTop=3\n[X]\nTop=8\n", "Top", "3"},
    LineCase{"plain and escaped", "[General]\nTaux%20TVA%201=\"1\"\nTaux TVA 1=2\n", "Taux TVA 1", "2"}));

TEST_F(SettingsStoreTest, HandEditedIntegersReadAsIntegers)
{
    // Four hand-written integers: hexadecimal, blanks before a sign, a comma, and blanks after the
    // digits.
    config_.writeSettingsFile("[General]\nLeft=0x1F\nTop=  -8\nA=1,5\nB=  -8  \n");
    const SettingsStore store;
    EXPECT_EQ(store.readInteger("Left", 0), 31);
    EXPECT_EQ(store.readInteger("Top", 0), -8);
    // "1,5" is not an integer, so the default 0 comes back.
    EXPECT_EQ(store.readInteger("A", 0), 0);
    EXPECT_EQ(store.readInteger("B", 0), 0) << "nothing may follow the digits";
}

// ---- Values that are not texts -----------------------------------------------

struct ForeignCase {
    // Shown in failure reports through PrintTo.
    const char *what;
    // The raw line (or lines) appended after "Top=7".
    const char *line; // under [General], value name "Left"
    // The exact error text that reads of "Left" must give.
    const char *error;
};

void PrintTo(const ForeignCase &c, std::ostream *os)
{
    *os << c.what;
}

// Each case gets its own folder and file.
class ForeignValueTest : public SettingsStoreTest, public ::testing::WithParamInterface<ForeignCase> {};

// A number that another program stored keeps failing with the type error
// (other writes leave its line as it is). Every "@Type(...)" but the texts
// that earlier versions wrote ("@String(...)", "@ByteArray()") is a value of
// another type than text, whatever it holds, even a string in a variant.
TEST_P(ForeignValueTest, FailsWithTheStoresError)
{
    const ForeignCase &c = GetParam();
    // "Top=7" comes first, so a line of another type can be shown not to harm the values beside
    // it.
    config_.writeSettingsFile(std::string("[General]\nTop=7\n") + c.line + '\n');
    SettingsStore store;
    // Two rounds: the second runs after a write, so it checks that the write kept the foreign line
    // and its error.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(errorText([&] { store.readString("Left", "0"); }), c.error);
        EXPECT_EQ(errorText([&] { store.readInteger("Left", 0); }), c.error);
        // Round 0 reads the 7 from the file; the write sets 8, so round 1 reads 8.
        EXPECT_EQ(store.readInteger("Top", 0), 7 + round) << "other values still read";
        store.writeInteger("Top", 8);
    }
    try {
        store.readString("Left", "0");
    } catch (const SettingsError &e) {
        EXPECT_EQ(e.file(), config_.settingsFile());
        // A type error carries no system reason; only the file is named.
        EXPECT_EQ(e.reason(), "");
    }
}

// The type error's text for the name "Left", the same for every case.
const char *const wrongType = "Type de données incorrect pour 'Left'";

// In "escaped name", the later line, whose escaped name reads as Left, counts over the plain
// "Left=1" before it, so the type error still comes.
INSTANTIATE_TEST_SUITE_P(Types, ForeignValueTest, ::testing::Values(
    ForeignCase{"int", "Left=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)", wrongType},
    ForeignCase{"double", "Left=@Variant(\\0\\0\\0\\x6?\\xf8\\0\\0\\0\\0\\0\\0)", wrongType},
    ForeignCase{"date and time", "Left=@DateTime(\\0\\0\\0\\x10\\0\\0%\\x8a\\xb0\\0\\0\\0\\0\\x1)", wrongType},
    ForeignCase{"bytes", "Left=@ByteArray(abc)", wrongType},
    ForeignCase{"rectangle", "Left=@Rect(1 2 3 4)", wrongType},
    ForeignCase{"size", "Left=@Size(1 2)", wrongType},
    ForeignCase{"point", "Left=@Point(1 2)", wrongType},
    ForeignCase{"list with a variant", "Left=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5), 1", wrongType},
    ForeignCase{"escaped name", "Left=1\nL%65ft=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)", wrongType},
    ForeignCase{"invalid", "Left=@Invalid()", wrongType},
    ForeignCase{"no type", "Left=@Variant(\\0\\0)", wrongType},
    ForeignCase{"unknown type", "Left=@Variant(\\0\\0\\x7f\\xff)", wrongType},
    ForeignCase{"user type", "Left=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4Type)", wrongType},
    ForeignCase{"string variant", "Left=@Variant(\\0\\0\\0\\n\\0\\0\\0\\x4\\0h\\0i)", wrongType},
    ForeignCase{"list of strings variant",
                "Left=@Variant(\\0\\0\\0\\v\\0\\0\\0\\x2\\0\\0\\0\\x2\\0\\x31\\0\\0\\0\\x2\\0\\x35)", wrongType},
    ForeignCase{"rectangle of the wrong size", "Left=@Rect(1 2)", wrongType},
    ForeignCase{"type of no known name", "Left=@Colour(red)", wrongType},
    ForeignCase{"quoted", "Left=\"@Size(1 2)\"", wrongType}));

// ---- Files that are not what the store writes ----------------------------------

struct BrokenCase {
    // Shown in failure reports through PrintTo.
    const char *what;
    // The damaged bytes, appended after "[General]\nTop=7\n".
    std::string contents;
};

void PrintTo(const BrokenCase &c, std::ostream *os)
{
    *os << c.what;
}

// Each case starts from a fresh folder.
class BrokenFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<BrokenCase> {};

// Reads never crash and never fail but with the store's own error; the
// line before the damage still reads, and a write goes through.
TEST_P(BrokenFileTest, ReadsWhatCanBeRead)
{
    // The damage comes after a good line, so that line must still read whatever follows it.
    config_.writeSettingsFile("[General]\nTop=7\n" + GetParam().contents);
    SettingsStore store;
    EXPECT_EQ(store.readString("Top", "0"), "7");
    // Any result, or the store's own error, is accepted; an exception of any other type escapes
    // and fails the test.
    for (const char *name : {"Left", "Taux TVA 1", "x"}) {
        try {
            store.readString(name, "0");
            store.readInteger(name, 0);
        } catch (const SettingsError &) {
        }
    }
    // After the damage a new value can still be written and read back.
    store.writeString("Taux TVA 5", "33");
    EXPECT_EQ(store.readString("Taux TVA 5", "0"), "33");
}

// Fixed seeds make the same bytes on every run, so a failing noise case can be repeated.
std::string seededNoise(std::uint32_t seed, std::size_t size)
{
    std::mt19937 random(seed);
    std::string noise(size, '\0');
    // The low eight bits of each draw become one byte, so zero bytes, line breaks and brackets all
    // turn up.
    for (char &c : noise)
        c = static_cast<char>(random() & 0xFF);
    return noise;
}

// Sizes are large on purpose: 1 << 20 is 1048576 characters in one line or one name, and the noise
// runs to 65536 bytes.
INSTANTIATE_TEST_SUITE_P(Damage, BrokenFileTest, ::testing::Values(
    BrokenCase{"unclosed section", "[General\nLeft=5\n"},
    BrokenCase{"line without equals", "nonsense\nLeft=5\n"},
    BrokenCase{"lone equals", "=\n==\n"},
    BrokenCase{"unclosed quote", "Left=\"5\n"},
    BrokenCase{"final backslash", "Left=\"5\\"},
    BrokenCase{"escapes without digits", "Left=\"\\x\\u\\"},
    BrokenCase{"zero bytes", std::string("Left=5\0\0\0x", 10)},
    BrokenCase{"very long line", "Left=" + std::string(1 << 20, '9') + '\n'},
    BrokenCase{"very long name", std::string(1 << 20, 'L') + "=1\n"},
    BrokenCase{"huge list", "Left=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n"},
    BrokenCase{"huge string", "Left=@Variant(\\0\\0\\0\\n\\x7f\\xff\\xff\\xfe)\n"},
    BrokenCase{"huge escape", "Left=\"\\x" + std::string(1000, 'f') + "\"\n"},
    BrokenCase{"truncated variant", "Left=@Variant(\\0\\0\\0\\x2\\0)\n"},
    BrokenCase{"lone surrogates", "Left=\"\\xd800\\xdc00\\xdc00\\xd800\"\n"},
    BrokenCase{"noise 1", seededNoise(1, 4096)},
    BrokenCase{"noise 2", seededNoise(2, 4096)},
    BrokenCase{"noise 3", seededNoise(3, 65536)}));

TEST_F(SettingsStoreTest, EmptyFileHoldsNoValue)
{
    // A file with no bytes at all is not an error: reads give the default.
    config_.writeSettingsFile("");
    EXPECT_EQ(SettingsStore().readString("Taux TVA 1", "0"), "0");
}

// A long value line across the blocks the file is read in.
TEST_F(SettingsStoreTest, ValuesOfAnyLength)
{
    SettingsStore store;
    // 300000 characters, written and then read back whole.
    const std::string longText(300000, '7');
    store.writeString("Taux TVA 1", longText);
    // The short value follows the long line, so reading it means getting past the whole long one.
    store.writeString("Taux TVA 2", "5.5");
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), longText);
    EXPECT_EQ(store.readString("Taux TVA 2", "0"), "5.5");
}

// ---- Files that earlier versions wrote -------------------------------------------

// Every value of a file as the previous version of the store (through
// QSettings) wrote it, names and texts escaped its way, reads as the text
// that it held: nobody's rates are lost on the upgrade.
TEST_F(SettingsStoreTest, FileOfThePreviousVersionReadsAsBefore)
{
    // Escaped names, quoted texts, backslash escapes and doubled at signs, as QSettings wrote
    // them, including a value "0" and an empty one.
    config_.writeSettingsFile("[General]\n"
                              "Left=-8\n"
                              "Taux%20Droit%20P.%201=\"19.6 \"\n"
                              "Taux%20Droit%20P.%202=\n"
                              "Taux%20Droit%20P.%203=\"a;b\"\n"
                              "Taux%20Droit%20P.%204=tab\\there\n"
                              "Taux%20Droit%20P.%205=line\\nbreak\n"
                              "Taux%20Emolument%20n%B01=\xC3\xA9\xC3\xA0\xC3\xA7\xE2\x82\xAC\xC2\xB0\xC3\xBF "
                              "\xC5\x92\xC5\x93\xC4\x80\n"
                              "Taux%20Emolument%20n%B02=@@Variant(\\\\0\\\\0\\\\0\\\\x2\\\\0\\\\0\\\\0\\\\x5)\n"
                              "Taux%20Emolument%20n%B03=\"12,5\"\n"
                              "Taux%20Emolument%20n%B04=\"   \"\n"
                              "Taux%20Emolument%20n%B05=\\\"20.60\\\"\n"
                              "Taux%20Emolument%20n%B06=\"a=b\"\n"
                              "Taux%20Emolument%20n%B07=0\n"
                              "Taux%20Emolument%20n%B08=\\x1\\x1f\\x31\n"
                              "Taux%20Emolument%20n%B09=\xF0\x9F\x98\x80 ok\n"
                              "Taux%20TVA%201=\"    20.60\"\n"
                              "Taux%20TVA%202=\"19,6\"\n"
                              "Taux%20TVA%203=\"1, 5\"\n"
                              "Taux%20TVA%204=@@home\n"
                              "Taux%20TVA%205=x\\\\y \\\"quoted\\\"\n"
                              "Top=300\n");
    // For example, "@@Variant(...)" reads as the text "@Variant(...)": the doubled at sign marks a
    // text, not a value of another type.
    const std::pair<std::string, std::string> expected[] = {
        {"Taux TVA 1", "    20.60"},
        {"Taux TVA 2", "19,6"},
        {"Taux TVA 3", "1, 5"},
        {"Taux TVA 4", "@home"},
        {"Taux TVA 5", "x\\y \"quoted\""},
        {"Taux Droit P. 1", "19.6 "},
        {"Taux Droit P. 2", ""},
        {"Taux Droit P. 3", "a;b"},
        {"Taux Droit P. 4", "tab\there"},
        {"Taux Droit P. 5", "line\nbreak"},
        {"Taux Emolument n\xC2\xB0" "1", "\xC3\xA9\xC3\xA0\xC3\xA7\xE2\x82\xAC\xC2\xB0\xC3\xBF \xC5\x92\xC5\x93\xC4\x80"},
        {"Taux Emolument n\xC2\xB0" "2", "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)"},
        {"Taux Emolument n\xC2\xB0" "3", "12,5"},
        {"Taux Emolument n\xC2\xB0" "4", "   "},
        {"Taux Emolument n\xC2\xB0" "5", "\"20.60\""},
        {"Taux Emolument n\xC2\xB0" "6", "a=b"},
        {"Taux Emolument n\xC2\xB0" "7", "0"},
        {"Taux Emolument n\xC2\xB0" "8", "\x01\x1F" "1"},
        {"Taux Emolument n\xC2\xB0" "9", "\xF0\x9F\x98\x80 ok"},
        {"Left", "-8"},
        {"Top", "300"},
    };
    // Every value is read from the old file before any write.
    SettingsStore store;
    for (const auto &[name, text] : expected)
        EXPECT_EQ(store.readString(name, "(missing)"), text) << name;

    // Each value written since keeps the others as they read.
    for (const auto &[name, text] : expected) {
        // Each value is rewritten with its own text, then all 21 are read again, 441 reads in all,
        // to find any write that changes another line.
        store.writeString(name, text);
        for (const auto &[otherName, otherText] : expected)
            ASSERT_EQ(store.readString(otherName, "(missing)"), otherText) << otherName << " after " << name;
    }
}

// ---- Stored rates ------------------------------------------------------------------

// A rate whose text is too large for a Real48 stops the loading with the
// arithmetic error, named as the type error names a value: the file and the
// rate. The rates before it are loaded, it and the later ones are not.
TEST_F(SettingsStoreTest, RateTooLargeToReadNamesTheFileAndTheRate)
{
    SettingsStore store;
    store.writeString("Taux TVA 1", "19.6");
    // A 1 followed by 40000 zeros, to overflow the rate; "Taux TVA 3" comes after it so the stop
    // can be seen.
    store.writeString("Taux TVA 2", "1" + std::string(40000, '0'));
    store.writeString("Taux TVA 3", "3");
    RateTexts rateTexts;
    std::vector<std::string> loaded;
    try {
        // Called for each slot that loads; only the name is kept, to see where the loading
        // stopped.
        loadStoredRates(store, rateTexts, [&](const RateSlot &slot, const std::optional<std::string> &) {
            loaded.emplace_back(slot.storedName);
        });
        // Reached only if loadStoredRates returned without throwing.
        ADD_FAILURE() << "the loading went through";
    } catch (const SettingsError &e) {
        EXPECT_STREQ(e.what(), "Débordement flottant");
        EXPECT_EQ(e.file(), config_.settingsFile());
        EXPECT_EQ(e.valueName(), "Taux TVA 2");
        EXPECT_EQ(e.reason(), "");
    }
    // Only the rate before the overflowing one was loaded.
    EXPECT_EQ(loaded, std::vector<std::string>{"Taux TVA 1"});
    const RateSet &rates = rateTexts.rates();
    // The first VAT rate took the stored value, while the second and third keep the values of a
    // default RateSet.
    EXPECT_EQ(rates.rate(RateKind::Vat, 1), parseAmount("19.6"));
    EXPECT_EQ(rates.rate(RateKind::Vat, 2), RateSet().rate(RateKind::Vat, 2));
    EXPECT_EQ(rates.rate(RateKind::Vat, 3), RateSet().rate(RateKind::Vat, 3));
    // The first label comes from the loaded text "19.6"; the second stays as a fresh RateTexts has
    // it.
    EXPECT_EQ(rateTexts.vatLabel(0), "  19.6 %");
    EXPECT_EQ(rateTexts.vatLabel(1), RateTexts().vatLabel(1));
}

// ---- Errors name the file ------------------------------------------------------

TEST_F(SettingsStoreTest, ErrorsNameTheFileAndTheSystemsReason)
{
    // A folder where the settings file should be makes every write fail; create_directories
    // returns true only when it made the folder.
    ASSERT_TRUE(std::filesystem::create_directories(config_.settingsFile()));
    SettingsStore store;
    try {
        store.writeString("Left", "1");
        // Reached only if the write did not throw.
        ADD_FAILURE() << "the write succeeded";
    } catch (const SettingsError &e) {
        EXPECT_STREQ(e.what(), "Erreur de création de la clé \\Software\\Tarvel");
        EXPECT_EQ(e.file(), config_.settingsFile());
        // The system's reason is kept apart from the message: here EISDIR, from the folder in the
        // file's place.
        EXPECT_EQ(e.reason(), systemReason(EISDIR));
    }
}

TEST_F(SettingsStoreTest, NoHomeFolderMeansNoValueAndNoWrite)
{
    // A backend built with an empty path: reads give their default, and writes fail with
    // noHomeFolderReason instead of a system reason.
    SettingsStore store(std::make_unique<FileSettingsBackend>(""));
    EXPECT_EQ(store.readString("Left", "d"), "d");
    try {
        store.writeString("Left", "1");
        ADD_FAILURE() << "the write succeeded";
    } catch (const SettingsError &e) {
        EXPECT_STREQ(e.what(), "Erreur de création de la clé \\Software\\Tarvel");
        EXPECT_EQ(e.reason(), noHomeFolderReason);
    }
}

// Any file path will do, for the tests of other parts.
TEST_F(SettingsStoreTest, StoreOnAFileOfItsOwn)
{
    const TemporaryFolder folder;
    const std::string file = folder.filePath("any.conf");
    // The backend given a file path writes there and reports it as its location.
    SettingsStore store(std::make_unique<FileSettingsBackend>(file));
    store.writeString("Taux TVA 1", "19.6");
    EXPECT_EQ(store.location(), file);
    // A new file begins with the "[General]" line, then the name and text as a plain line.
    EXPECT_EQ(testing::readFile(file), "[General]\nTaux TVA 1=19.6\n");
    // The default store, on the fixture's folder, does not see the value written to the other
    // file.
    EXPECT_EQ(SettingsStore().readString("Taux TVA 1", "0"), "0");
}

} // namespace
} // namespace tarvel
