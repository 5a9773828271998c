#include "IniFileChecks.h"
#include "RateSet.h"
#include "SettingsError.h"
#include "SettingsErrorText.h"
#include "SettingsStore.h"
#include "TemporaryConfigFolder.h"
#include "TrickyTexts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace tarvel {
namespace {

const std::string degreeSign = "\xC2\xB0";

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(config_.isValid()); }

    QStringList backups() const
    {
        return config_.storeFolderEntries().filter(QStringLiteral(".bak"));
    }

    TemporaryConfigFolder config_;
};

// ---- Where the store lives --------------------------------------------------

TEST_F(SettingsStoreTest, LivesInTheUsersConfigFolder)
{
    const SettingsStore store;
    EXPECT_EQ(store.location(), config_.settingsFile().toStdString());
}

// Sets an environment variable, or unsets it, until the end of the scope.
class EnvironmentChange {
public:
    EnvironmentChange(const char *name, const QByteArray *value)
        : name_(name), hadPrevious_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvironmentChange()
    {
        if (hadPrevious_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    EnvironmentChange(const EnvironmentChange &) = delete;
    EnvironmentChange &operator=(const EnvironmentChange &) = delete;

private:
    const char *name_;
    bool hadPrevious_;
    QByteArray previous_;
};

TEST_F(SettingsStoreTest, LivesInDotConfigWithoutXdgConfigHome)
{
    const QByteArray home = QFile::encodeName(config_.path());
    const EnvironmentChange homeChange("HOME", &home);
    const EnvironmentChange configChange("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(SettingsStore().location(), config_.path().toStdString() + "/.config/Tarvel/Tarvel.conf");
}

TEST_F(SettingsStoreTest, ReadsCreateNothing)
{
    const SettingsStore store;
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "0");
    EXPECT_EQ(store.readInteger("Left", 0), 0);
    EXPECT_FALSE(QFileInfo::exists(config_.storeFolder()));
}

TEST_F(SettingsStoreTest, FirstWriteCreatesTheFileWithValuesAtTheTopLevel)
{
    SettingsStore store;
    store.writeInteger("Left", 300);
    store.writeString("Taux TVA 1", "19.6");

    const QByteArray contents = config_.settingsFileContents();
    EXPECT_TRUE(contents.startsWith("[General]\n")) << contents.toStdString();
    EXPECT_EQ(contents.count('['), 1) << contents.toStdString();
    EXPECT_TRUE(contents.contains("\nLeft=300\n")) << contents.toStdString();
    // Nothing beside the file but the writers' lock: no temporary file, no copy.
    EXPECT_EQ(config_.storeFolderEntries(), (QStringList{".Tarvel.conf.lock", "Tarvel.conf"}));
}

// ---- Texts ------------------------------------------------------------------

TEST_F(SettingsStoreTest, TrickyTextsReadBackExactly)
{
    SettingsStore writer;
    for (const TrickyText &t : trickyTexts())
        writer.writeString(t.what, t.text);

    const SettingsStore reader;
    for (const TrickyText &t : trickyTexts())
        EXPECT_EQ(reader.readString(t.what, "(missing)"), t.text) << t.what;
    EXPECT_TRUE(backups().isEmpty()) << "the store's own file had to be saved";
}

TEST_F(SettingsStoreTest, TrickyTextsReadBackExactlyUnderTrickyNames)
{
    const std::vector<std::string> names = {
        "Taux Emolument n" + degreeSign + "3", "Clé accentuée", "a=b", "x;y",
        "  leading blanks", "quote\"d", "back\\slash", "[Section]", "#hash", "%20", "@at"};
    SettingsStore store;
    for (std::size_t i = 0; i < names.size(); ++i)
        store.writeString(names[i], trickyTexts()[i].text);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(store.readString(names[i], "(missing)"), trickyTexts()[i].text) << names[i];
}

TEST_F(SettingsStoreTest, TheTwentyOneNamesAreDistinctValues)
{
    std::vector<std::string> names;
    for (const RateSlot &slot : rateOrder)
        names.emplace_back(slot.storedName);
    names.emplace_back(leftValueName);
    names.emplace_back(topValueName);
    ASSERT_EQ(names.size(), 21U);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 21U);

    SettingsStore store;
    for (std::size_t i = 0; i < names.size(); ++i)
        store.writeString(names[i], "v" + std::to_string(i));
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(store.readString(names[i], "0"), "v" + std::to_string(i)) << names[i];
    // The fee rates' names carry the degree sign U+00B0, not a look-alike.
    EXPECT_EQ(store.readString("Taux Emolument n" + degreeSign + "9", "0"), "v18");
    EXPECT_EQ(store.readString("Taux Emolument n\xC2\xBA" "9", "0"), "0");
}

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

TEST_F(SettingsStoreTest, EmptyTextReadsAsEmptyNotAsTheDefault)
{
    SettingsStore store;
    store.writeString("Taux TVA 2", "");
    EXPECT_EQ(store.readString("Taux TVA 2", "0"), "");
}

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

// Other instances notice a new version of the file by its size and time: a
// version of the same size must never keep the time of the one it replaced,
// even when the clock has not passed that time (coarse file times, a clock
// set back).
TEST_F(SettingsStoreTest, EveryWriteLeavesALaterModificationTime)
{
    SettingsStore store;
    store.writeString("Left", "100");
    const QDateTime ahead = QDateTime::currentDateTime().addSecs(10);
    {
        QFile file(config_.settingsFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.setFileTime(ahead, QFileDevice::FileModificationTime));
    }
    store.writeString("Left", "101");
    EXPECT_GT(QFileInfo(config_.settingsFile()).lastModified(), ahead);
}

// A settings file kept elsewhere and linked into place stays linked.
TEST_F(SettingsStoreTest, WritesThroughASymbolicLink)
{
    const QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString real = elsewhere.filePath("real.conf");
    {
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nTop=7\n");
    }
    ASSERT_TRUE(QDir().mkpath(config_.storeFolder()));
    ASSERT_TRUE(QFile::link(real, config_.settingsFile()));

    SettingsStore store;
    store.writeString("Left", "12");
    EXPECT_TRUE(QFileInfo(config_.settingsFile()).isSymLink());
    EXPECT_EQ(store.readString("Left", "0"), "12");
    EXPECT_EQ(store.readString("Top", "0"), "7");
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\nLeft=12\n"));
}

TEST_F(SettingsStoreTest, NamesOfNoValue)
{
    SettingsStore store;
    EXPECT_EQ(store.readString("", "d"), "d");
    EXPECT_EQ(store.readString("/", "d"), "d");
    EXPECT_EQ(errorText([&] { store.writeString("", "x"); }),
              "Erreur à définition des données pour ''");
    EXPECT_FALSE(QFileInfo::exists(config_.settingsFile()));
}

// ---- Integers ---------------------------------------------------------------

struct IntegerCase {
    const char *stored;
    std::int32_t expected; // with the default 77
};

class ReadIntegerTest : public SettingsStoreTest,
                        public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(ReadIntegerTest, ReadsTheStoredText)
{
    SettingsStore store;
    store.writeString("Top", GetParam().stored);
    EXPECT_EQ(store.readInteger("Top", 77), GetParam().expected) << '"' << GetParam().stored << '"';
}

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

INSTANTIATE_TEST_SUITE_P(Defaults, ReadIntegerTest, ::testing::Values(
    IntegerCase{"abc", 77},
    IntegerCase{"", 77},
    IntegerCase{"12abc", 77},
    IntegerCase{"12 ", 77},
    IntegerCase{"1,5", 77},
    IntegerCase{"    20.60", 77}));

INSTANTIATE_TEST_SUITE_P(Range, ReadIntegerTest, ::testing::Values(
    IntegerCase{"2147483647", INT32_MAX},
    IntegerCase{"-2147483648", INT32_MIN},
    IntegerCase{"2147483648", 77},
    IntegerCase{"-2147483649", 77},
    IntegerCase{"0xFFFFFFFF", 77},
    IntegerCase{"12345678901234567890", 77}));

TEST_F(SettingsStoreTest, MissingIntegerReadsAsTheDefault)
{
    const SettingsStore store;
    EXPECT_EQ(store.readInteger("Left", 0), 0);
    EXPECT_EQ(store.readInteger("Left", -5), -5);
}

TEST_F(SettingsStoreTest, WriteIntegerStoresItsDecimalText)
{
    const struct {
        std::int32_t value;
        const char *text;
    } cases[] = {{-8, "-8"},
                 {0, "0"},
                 {300, "300"},
                 {INT32_MAX, "2147483647"},
                 {INT32_MIN, "-2147483648"}};
    SettingsStore store;
    for (const auto &c : cases) {
        store.writeInteger("Left", c.value);
        EXPECT_EQ(store.readString("Left", "(missing)"), c.text);
        EXPECT_EQ(store.readInteger("Left", 77), c.value);
        EXPECT_TRUE(config_.settingsFileContents().contains(QByteArray("\nLeft=") + c.text + '\n'))
            << "stored as a text, not as an @Variant number";
    }
}

// ---- Values that are not texts -----------------------------------------------

struct ForeignCase {
    const char *what;
    const char *line;   // under [General], value name "Left"
    const char *error;  // empty when the value reads as the text in `text`
    const char *text;
};

void PrintTo(const ForeignCase &c, std::ostream *os)
{
    *os << c.what;
}

class ForeignValueTest : public SettingsStoreTest,
                         public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignValueTest, FailsWithTheStoresErrorOrReadsAsText)
{
    const ForeignCase &c = GetParam();
    config_.writeSettingsFile(QByteArray("[General]\nTop=7\n") + c.line + '\n');
    const SettingsStore store;
    if (*c.error != '\0') {
        EXPECT_EQ(errorText([&] { store.readString("Left", "0"); }), c.error);
        EXPECT_EQ(errorText([&] { store.readInteger("Left", 0); }), c.error);
    } else {
        EXPECT_EQ(store.readString("Left", "(missing)"), c.text);
    }
    EXPECT_EQ(store.readInteger("Top", 0), 7) << "other values still read";
}

const char *const wrongType = "Type de données incorrect pour 'Left'";
const char *const notFetched = "Erreur à l'obtention des données pour 'Left'";

INSTANTIATE_TEST_SUITE_P(Types, ForeignValueTest, ::testing::Values(
    ForeignCase{"int", "Left=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)", wrongType, ""},
    ForeignCase{"double", "Left=@Variant(\\0\\0\\0\\x6?\\xf8\\0\\0\\0\\0\\0\\0)", wrongType, ""},
    ForeignCase{"bytes", "Left=@ByteArray(abc)", wrongType, ""},
    ForeignCase{"rectangle", "Left=@Rect(1 2 3 4)", wrongType, ""},
    ForeignCase{"point", "Left=@Point(1 2)", wrongType, ""},
    ForeignCase{"list with a variant", "Left=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5), 1", wrongType, ""},
    ForeignCase{"no bytes", "Left=@ByteArray()", "", ""},
    ForeignCase{"string variant", "Left=@Variant(\\0\\0\\0\\n\\0\\0\\0\\x4\\0h\\0i)", "", "hi"},
    ForeignCase{"invalid", "Left=@Invalid()", notFetched, ""},
    ForeignCase{"unknown type", "Left=@Variant(\\0\\0\\x7f\\xff)", notFetched, ""}));

// ---- Hand-edited files -------------------------------------------------------

struct HandEditCase {
    const char *what;
    QByteArray contents;
    std::string name;
    std::string text;
};

void PrintTo(const HandEditCase &c, std::ostream *os)
{
    *os << c.what;
}

class HandEditTest : public SettingsStoreTest,
                     public ::testing::WithParamInterface<HandEditCase> {};

TEST_P(HandEditTest, ReadsAsTheTextTheLineHolds)
{
    config_.writeSettingsFile(GetParam().contents);
    EXPECT_EQ(SettingsStore().readString(GetParam().name, "(missing)"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Lines, HandEditTest, ::testing::Values(
    HandEditCase{"comma", "[General]\nTaux TVA 1=19,6\n", "Taux TVA 1", "19,6"},
    HandEditCase{"commas", "[General]\nA=1,2,3\n", "A", "1,2,3"},
    HandEditCase{"comma blank", "[General]\nLeft=1, 5\n", "Left", "1,5"},
    HandEditCase{"leading blanks", "[General]\nTaux Droit P. 1=    20.60\n", "Taux Droit P. 1", "20.60"},
    HandEditCase{"quoted blanks", "[General]\nTaux Droit P. 2=\"    20.60\"\n", "Taux Droit P. 2", "    20.60"},
    HandEditCase{"raw degree sign", "[General]\nTaux Emolument n\xC2\xB0" "3=12,5\n",
                 "Taux Emolument n\xC2\xB0" "3", "12,5"},
    HandEditCase{"escaped degree sign", "[General]\nTaux%20Emolument%20n%B03=2.5\n",
                 "Taux Emolument n\xC2\xB0" "3", "2.5"},
    HandEditCase{"no section line", "Top=12\n", "Top", "12"},
    HandEditCase{"Windows line ends", "\xEF\xBB\xBF[General]\r\nTop=12\r\nLeft=3\r\n", "Left", "3"},
    HandEditCase{"comment after", "[General]\nTop=12 ; was 10\n", "Top", "12"},
    HandEditCase{"empty value", "[General]\nTop=\n", "Top", ""},
    HandEditCase{"other section", "[Other]\nTop=12\n", "Top", "(missing)"},
    HandEditCase{"case differs", "[General]\ntop=12\n", "Top", "(missing)"}));

TEST_F(SettingsStoreTest, HandEditedIntegersReadAsIntegers)
{
    config_.writeSettingsFile("[General]\nLeft=0x1F\nTop=  -8  \nA=1,5\n");
    const SettingsStore store;
    EXPECT_EQ(store.readInteger("Left", 0), 31);
    EXPECT_EQ(store.readInteger("Top", 0), -8);
    EXPECT_EQ(store.readInteger("A", 0), 0);
}

// ---- Files that are not valid INI --------------------------------------------

struct BrokenCase {
    const char *what;
    QByteArray contents;
};

void PrintTo(const BrokenCase &c, std::ostream *os)
{
    *os << c.what;
}

class BrokenFileTest : public SettingsStoreTest,
                       public ::testing::WithParamInterface<BrokenCase> {};

// Reads never crash and never fail but with the store's own error; the line
// before the damage still reads.
TEST_P(BrokenFileTest, ReadsWhatCanBeRead)
{
    config_.writeSettingsFile(QByteArray("[General]\nTop=7\n") + GetParam().contents);
    const SettingsStore store;
    EXPECT_EQ(store.readString("Top", "0"), "7");
    for (const char *name : {"Left", "Taux TVA 1", "x"}) {
        try {
            store.readString(name, "0");
            store.readInteger(name, 0);
        } catch (const SettingsError &) {
        }
    }
}

QByteArray seededNoise(std::uint32_t seed, int size)
{
    QRandomGenerator random(seed);
    QByteArray noise(size, '\0');
    for (char &c : noise)
        c = static_cast<char>(random.bounded(256));
    return noise;
}

INSTANTIATE_TEST_SUITE_P(Damage, BrokenFileTest, ::testing::Values(
    BrokenCase{"unclosed section", "[General\nLeft=5\n"},
    BrokenCase{"line without equals", "nonsense\nLeft=5\n"},
    BrokenCase{"lone equals", "=\n==\n"},
    BrokenCase{"unclosed quote", "Left=\"5\n"},
    BrokenCase{"final backslash", "Left=5\\"},
    BrokenCase{"zero bytes", QByteArray("Left=5\0\0\0x", 10)},
    BrokenCase{"Latin-1", "Taux TVA 1=19\xB0\n"},
    BrokenCase{"very long line", "Left=" + QByteArray(1 << 20, '9') + '\n'},
    BrokenCase{"huge list", "Left=@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)\n"},
    BrokenCase{"huge map", "Left=@Variant(\\0\\0\\0\\b\\x7f\\xff\\xff\\xff)\n"},
    BrokenCase{"truncated variant", "Left=@Variant(\\0\\0\\0\\x2\\0)\n"},
    BrokenCase{"bad rectangle", "Left=@Rect(1 2)\n"},
    BrokenCase{"noise 1", seededNoise(1, 4096)},
    BrokenCase{"noise 2", seededNoise(2, 4096)},
    BrokenCase{"noise 3", seededNoise(3, 65536)}));

TEST_F(SettingsStoreTest, EmptyFileHoldsNoValue)
{
    config_.writeSettingsFile("");
    EXPECT_EQ(SettingsStore().readString("Taux TVA 1", "0"), "0");
}

// As root every permission is granted: a folder where the file should be is
// the one place that nobody can write to.
TEST_F(SettingsStoreTest, FolderInPlaceOfTheFile)
{
    ASSERT_TRUE(QDir().mkpath(config_.settingsFile()));
    SettingsStore store;
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "0");
    EXPECT_EQ(store.readInteger("Left", 0), 0);
    EXPECT_EQ(errorText([&] { store.writeString("Taux TVA 1", "19.6"); }),
              "Erreur de création de la clé \\Software\\Tarvel");
    EXPECT_EQ(errorText([&] { store.writeInteger("Left", 3); }),
              "Erreur de création de la clé \\Software\\Tarvel");
    EXPECT_TRUE(QFileInfo(config_.settingsFile()).isDir());
    EXPECT_TRUE(QDir(config_.settingsFile()).isEmpty());
}

TEST_F(SettingsStoreTest, FileInPlaceOfTheFolder)
{
    QFile blocker(config_.storeFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsStore store;
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "0");
    EXPECT_EQ(errorText([&] { store.writeString("Taux TVA 1", "19.6"); }),
              "Erreur de création de la clé \\Software\\Tarvel");
    EXPECT_TRUE(QFileInfo(config_.storeFolder()).isFile());
}

// ---- Nothing of a hand-edited file is lost -------------------------------------

struct LossCase {
    const char *what;
    QByteArray contents;
};

void PrintTo(const LossCase &c, std::ostream *os)
{
    *os << c.what;
}

class RewriteLossTest : public SettingsStoreTest,
                        public ::testing::WithParamInterface<LossCase> {};

// QSettings rewrites the whole file; what it would drop is kept in a copy.
TEST_P(RewriteLossTest, KeepsACopyOfTheFileBeforeTheFirstRewrite)
{
    const QByteArray original = QByteArray("[General]\nTop=7\n") + GetParam().contents;
    config_.writeSettingsFile(original);
    SettingsStore store;
    store.writeString("Left", "12");
    store.writeString("Left", "13");

    ASSERT_EQ(backups().size(), 1) << config_.storeFolderEntries().join(' ').toStdString();
    QFile copy(config_.storeFolder() + '/' + backups().first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original);
    EXPECT_EQ(store.readString("Left", "0"), "13");
    EXPECT_EQ(store.readString("Top", "0"), "7");
    EXPECT_TRUE(iniRewriteKeepsAll(config_.settingsFileContents()));
}

INSTANTIATE_TEST_SUITE_P(Edits, RewriteLossTest, ::testing::Values(
    LossCase{"comment", "; set by hand\nA=1\n"},
    LossCase{"broken line", "nonsense\nA=1\n"},
    LossCase{"Latin-1 text", "Taux TVA 1=19\xB0\n"},
    LossCase{"unclosed quote", "A=\"1\nB=2\n"},
    LossCase{"same value twice", "A=1\nA=2\n"},
    LossCase{"undecodable variant", "A=@Variant(\\0\\0\\x7f\\xff)\n"},
    LossCase{"section without a name", "[]\nA=1\n[ ]\n=2\n"},
    LossCase{"section named by a byte order mark", "[\xEF\xBB\xBF]\nA=1\n"}));

TEST_F(SettingsStoreTest, NoCopyWhenNothingWouldBeLost)
{
    config_.writeSettingsFile("\xEF\xBB\xBF[General]\r\nTaux TVA 1=19,6\r\nA=@Invalid()\r\n"
                              "B=@ByteArray(ab)\r\n  Top = 7 \r\n=1\r\n[S]\r\n=2\r\n");
    SettingsStore store;
    store.writeString("Left", "12");
    store.writeString("Left", "13");
    EXPECT_TRUE(backups().isEmpty());
    EXPECT_TRUE(config_.settingsFileContents().contains("\n=1\n"));
    EXPECT_TRUE(config_.settingsFileContents().contains("[S]\n=2\n"));
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "19,6");
    EXPECT_EQ(store.readInteger("Top", 0), 7);
    EXPECT_EQ(errorText([&] { store.readString("A", "0"); }),
              "Erreur à l'obtention des données pour 'A'");
    EXPECT_EQ(errorText([&] { store.readString("B", "0"); }), "Type de données incorrect pour 'B'");
}

// QSettings writes a number back as its decimal text: the number is kept.
TEST_F(SettingsStoreTest, NumberStoredByAnotherProgramIsKeptAsItsText)
{
    config_.writeSettingsFile("[General]\nTop=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n");
    SettingsStore store;
    EXPECT_EQ(errorText([&] { store.readInteger("Top", 0); }), "Type de données incorrect pour 'Top'");
    store.writeString("Left", "12");
    EXPECT_EQ(store.readInteger("Top", 0), 5);
}

} // namespace
} // namespace tarvel
