/*
 * Tests two checks on the raw bytes of an INI file. iniRewriteKeepsAll must be true for the
 * NothingLost cases and false for the SomethingLost ones. iniHoldsAllKeys, given a file and the
 * number of keys it should hold, must tell a whole file from one cut short. Both checks run on
 * hand-written tables and on files that QSettings itself writes in a temporary directory, filled
 * with the tricky texts. In those tests the QSettings object lives in an inner scope, so it is
 * synced and gone before the file is opened and read back.
 */
#include "IniFileChecks.h"
#include "TrickyTexts.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvel {
namespace {

// `contents` is the file as raw bytes. `keepsAll` is the result iniRewriteKeepsAll must give for
// it.
struct FileCase {
    const char *what;
    QByteArray contents;
    bool keepsAll;
};

void PrintTo(const FileCase &c, std::ostream *os)
{
    *os << c.what;
}

class IniRewriteCheckTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(IniRewriteCheckTest, TellsWhetherARewriteLosesSomething)
{
    const FileCase &c = GetParam();
    // On failure the contents are printed, so the failing case can be read directly.
    EXPECT_EQ(iniRewriteKeepsAll(c.contents), c.keepsAll) << c.contents.toStdString();
}

// Forms that must be accepted: a byte order mark, CRLF line ends, blank lines, blanks around '=',
// no section line, no final line end, raw keys with blanks or UTF-8, a quoted semicolon, escaped
// quotes and backslashes, the same key in different sections, empty keys in different sections,
// and an @Variant value.
INSTANTIATE_TEST_SUITE_P(NothingLost, IniRewriteCheckTest, ::testing::Values(
    FileCase{"empty file", "", true},
    FileCase{"as QSettings writes", "[General]\nLeft=-8\nTaux%20TVA%201=\"    20.60\"\n", true},
    FileCase{"byte order mark", "\xEF\xBB\xBF[General]\nLeft=1\n", true},
    FileCase{"Windows line ends", "[General]\r\nLeft=1\r\nTop=2\r\n", true},
    FileCase{"blank lines", "\n\n[General]\n\nLeft=1\n\n", true},
    FileCase{"blanks around equals", "[General]\n  Left  =  1  \n", true},
    FileCase{"no section line", "Left=1\n", true},
    FileCase{"no final line end", "[General]\nLeft=1", true},
    FileCase{"raw key with blanks", "[General]\nTaux TVA 1=19,6\n", true},
    FileCase{"raw UTF-8 key", "[General]\nTaux Emolument n\xC2\xB0" "3=12,5\n", true},
    FileCase{"quoted semicolon", "[General]\nA=\"a;b\"\n", true},
    FileCase{"escaped quote", "[General]\nA=a\\\"b\n", true},
    FileCase{"escaped backslash at end", "[General]\nA=a\\\\\n", true},
    FileCase{"same key in two sections", "[General]\nA=1\n[Other]\nA=2\n", true},
    FileCase{"empty keys", "[General]\n=1\n[Other]\n = 2\n", true},
    FileCase{"variant", "[General]\nA=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n", true}));

// Forms that must be refused: non-UTF-8 bytes, ';' or '#' comments, an unquoted semicolon, a line
// without '=', malformed section lines, an unclosed quote, a line-ending backslash, and a key
// repeated within one section. The last case repeats the key even though the section line appears
// twice with another section in between.
INSTANTIATE_TEST_SUITE_P(SomethingLost, IniRewriteCheckTest, ::testing::Values(
    FileCase{"Latin-1 byte", "[General]\nA=19\xB0\n", false},
    FileCase{"Latin-1 key", "[General]\nTaux Emolument n\xB0" "3=1\n", false},
    FileCase{"comment line", "; my rates\n[General]\nA=1\n", false},
    FileCase{"comment after value", "[General]\nA=1 ; old 2\n", false},
    FileCase{"semicolon in raw value", "[General]\nA=a;b\n", false},
    FileCase{"line without equals", "[General]\nA=1\nnonsense\n", false},
    FileCase{"hash comment", "[General]\n# note\nA=1\n", false},
    FileCase{"unclosed section", "[General\nA=1\n", false},
    FileCase{"text after section", "[General] x\nA=1\n", false},
    FileCase{"unclosed quote", "[General]\nA=\"1\nB=2\"\n", false},
    FileCase{"line-ending backslash", "[General]\nA=1\\\nB=2\n", false},
    FileCase{"empty key twice", "[General]\n=1\n = 2\n", false},
    FileCase{"same key twice", "[General]\nA=1\nA=2\n", false},
    FileCase{"same key twice in one section split in two",
             "[General]\nA=1\n[Other]\nB=1\n[General]\nA=2\n", false}));

// Whatever the store writes, QSettings writes a file that it can rewrite
// without loss: a write never leaves a file that the next write must save.
TEST(IniRewriteCheckOfQSettingsFiles, EveryTrickyTextKeepsAll)
{
    // QTemporaryDir deletes its directory when it goes out of scope. isValid is checked first,
    // since a failed creation would leave `path` pointing nowhere usable.
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Tarvel.conf");
    {
        QSettings file(path, QSettings::IniFormat);
        for (const TrickyText &t : trickyTexts())
            file.setValue(QString::fromUtf8(t.what), QString::fromStdString(t.text));
        // A key whose name is not ASCII, followed on the next line by one holding ';', quotes, '='
        // and brackets. QSettings must escape all of these for the file to pass the check.
        file.setValue(QString::fromUtf8("Taux Emolument n\xC2\xB0" "3"), "1");
        file.setValue("Clé; \"spéciale\" = [x]", "1");
        file.sync();
        ASSERT_EQ(file.status(), QSettings::NoError);
    }
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray contents = written.readAll();
    // The check must accept everything QSettings wrote, so a file the store saved never needs
    // saving again.
    EXPECT_TRUE(iniRewriteKeepsAll(contents)) << contents.toStdString();
}

// `keyCount` is the number of keys the file should hold, and `whole` is the expected answer.
struct WholeCase {
    const char *what;
    QByteArray contents;
    qsizetype keyCount;
    bool whole;
};

void PrintTo(const WholeCase &c, std::ostream *os)
{
    *os << c.what;
}

class IniHoldsAllKeysTest : public ::testing::TestWithParam<WholeCase> {};

TEST_P(IniHoldsAllKeysTest, TellsAWholeFileFromOneCutShort)
{
    const WholeCase &c = GetParam();
    EXPECT_EQ(iniHoldsAllKeys(c.contents, c.keyCount), c.whole);
}

// The "more lines than keys" case is false, so the check demands an exact match and not merely at
// least `keyCount` keys. The "nothing" case shows that an empty file is whole only when zero keys
// are expected.
INSTANTIATE_TEST_SUITE_P(Files, IniHoldsAllKeysTest, ::testing::Values(
    WholeCase{"whole", "[General]\nA=1\nB=2\n", 2, true},
    WholeCase{"two sections", "[General]\nA=1\n\n[Other]\nB=2\n", 2, true},
    WholeCase{"nothing", "", 0, true},
    WholeCase{"empty but keys expected", "", 1, false},
    WholeCase{"last line cut", "[General]\nA=1\nB=", 2, false},
    WholeCase{"last line lost", "[General]\nA=1\n", 2, false},
    WholeCase{"only the section line", "[General]\n", 1, false},
    WholeCase{"more lines than keys", "[General]\nA=1\nB=2\n", 1, false}));

// Every prefix of a file that QSettings wrote is seen as cut short.
TEST(IniHoldsAllKeysOfQSettingsFiles, EveryCutIsSeen)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Tarvel.conf");
    // Taken from QSettings itself after writing, so the count matches exactly what the file holds.
    qsizetype keyCount = 0;
    {
        QSettings file(path, QSettings::IniFormat);
        for (const TrickyText &t : trickyTexts())
            file.setValue(QString::fromUtf8(t.what), QString::fromStdString(t.text));
        // The "Other/" prefix puts this key in a second section, so the file has more than one
        // section line.
        file.setValue("Other/Left", "-8");
        file.sync();
        ASSERT_EQ(file.status(), QSettings::NoError);
        keyCount = file.allKeys().size();
    }
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray contents = written.readAll();
    // The whole file must pass first; otherwise every prefix failing would prove nothing.
    ASSERT_TRUE(iniHoldsAllKeys(contents, keyCount));
    // Tries every strict prefix, from 0 bytes up to all but the last byte. Even a file missing
    // only its final line end must be seen as cut short.
    for (qsizetype size = 0; size < contents.size(); ++size)
        ASSERT_FALSE(iniHoldsAllKeys(contents.first(size), keyCount)) << "cut at " << size;
}

} // namespace
} // namespace tarvel
