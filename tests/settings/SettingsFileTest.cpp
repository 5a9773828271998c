// The settings file itself: the bytes a write leaves, the modes of the files
// it makes, symbolic links, and what stands where the file should be.

#include "FileSettingsBackend.h"
#include "SettingsError.h"
#include "SettingsErrorText.h"
#include "SettingsStore.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {
namespace {

using testing::TemporaryConfigFolder;
using testing::TemporaryFolder;

// The message that every failed write in this file is expected to carry, whatever the cause: a
// looping link, a lock replaced by a link, or a folder, pipe or device where the file should be.
// It is compared with both what() and errorText.
const std::string keyCreationFailed = "Erreur de création de la clé \\Software\\Tarvel";

// Fixture for every test here. Each test gets its own TemporaryConfigFolder, and a SettingsStore
// built with no arguments works on that folder's settings file, as the checks after each default
// store's write show.
class SettingsFileTest : public ::testing::Test {
protected:
    // An assertion in SetUp stops the test before its body, so no body runs against a folder that
    // isValid rejects.
    void SetUp() override { ASSERT_TRUE(config_.isValid()); }

    // The error that the write raises, or none.
    std::optional<SettingsError> writeError(const std::string &name, const std::string &text)
    {
        try {
            // A fresh store for each call, so nothing cached by a store the test already holds
            // takes part in the write.
            SettingsStore().writeString(name, text);
        } catch (const SettingsError &e) {
            // Copied out of the handler so that the caller can still check what(), file() and
            // reason() afterwards. Exceptions of any other type pass through and fail the test.
            return e;
        }
        // The write succeeded; the caller's has_value() assertion then reports the missing error.
        return std::nullopt;
    }

    // Built with the fixture, so each test starts in a folder of its own. Its helpers give the
    // paths of the store folder, the settings file and the lock file.
    TemporaryConfigFolder config_;
};

// ---- A write changes the line of its value, and nothing else ------------------

struct WriteCase {
    // Label of the case. PrintTo prints only this, and the test body compares it with "no file" to
    // decide whether a file is made at all.
    const char *what;
    // The exact bytes the settings file holds before the write.
    std::string before;
    std::string name;
    std::string text;
    // The exact bytes the file must hold after one write of name set to text.
    std::string after;
};

// Found by gtest through argument lookup, so a failing case is reported by its label rather than
// as a dump of the struct's bytes.
void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.what;
}

// Inheriting SettingsFileTest gives each parameter its own fresh config folder.
class LineWriteTest : public SettingsFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(LineWriteTest, ChangesOnlyTheValuesLine)
{
    const WriteCase &c = GetParam();
    // "no file" leaves the folder without a settings file. "empty file" has the same empty before,
    // but it does write a zero-byte file. Both cases must end as "[General]\nLeft=5\n".
    if (c.what != std::string_view("no file"))
        config_.writeSettingsFile(c.before);
    SettingsStore store;
    // The same store writes and then reads back. The read checks that the escaped form on disk
    // decodes to the original text; for example, the text "x" in quotes is stored as Top="\"x\""
    // and must read back with its quotes.
    store.writeString(c.name, c.text);
    EXPECT_EQ(config_.settingsFileContents(), c.after);
    EXPECT_EQ(store.readString(c.name, "(missing)"), c.text);
    // The folder must hold exactly the settings file and its lock. Any staging file or backup copy
    // left behind makes the lists differ.
    EXPECT_EQ(config_.storeFolderEntries(), testing::fileAndLock) << "a backup copy, or a staging file left";
}

// When a line for the name already exists, only that line is rewritten. Comments, other sections,
// CR LF ends, the byte order mark, bytes outside UTF-8 and a missing final line end all stay as
// they were. An indented "  Top = 7" comes out as "Top=8". With two Top lines, only the second
// changes. With [General] twice, the line in the later section changes and the [X] Top=9 is
// untouched.
INSTANTIATE_TEST_SUITE_P(Replaced, LineWriteTest, ::testing::Values(
    WriteCase{"hand-edited file", "; my rates\n[General]\nTop=7\nLeft=1\n\n[Other]\nx=y\n", "Left", "300",
              "; my rates\n[General]\nTop=7\nLeft=300\n\n[Other]\nx=y\n"},
    WriteCase{"line ends and byte order mark", "\xEF\xBB\xBF[General]\r\nTop=7\r\nLeft=1\r\n", "Top", "8",
              "\xEF\xBB\xBF[General]\r\nTop=8\r\nLeft=1\r\n"},
    WriteCase{"first line after the byte order mark", "\xEF\xBB\xBFTop=7\n", "Top", "8", "\xEF\xBB\xBFTop=8\n"},
    WriteCase{"last line without line end", "[General]\nTop=7", "Top", "8", "[General]\nTop=8"},
    WriteCase{"bytes that are not UTF-8", "[General]\nCommentaire=caf\xE9\nTop=7\n", "Top", "8",
              "[General]\nCommentaire=caf\xE9\nTop=8\n"},
    WriteCase{"a number of another program", "[General]\nLeft=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nTop=7\n", "Top",
              "8", "[General]\nLeft=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nTop=8\n"},
    WriteCase{"line of the previous version", "[General]\nLeft=1\nTaux%20TVA%201=\"    20.60\"\n", "Taux TVA 1",
              "    19.60", "[General]\nLeft=1\nTaux TVA 1=    19.60\n"},
    WriteCase{"indented line", "[General]\n  Top = 7\n", "Top", "8", "[General]\nTop=8\n"},
    WriteCase{"the last of two", "[General]\nTop=1\nTop=2\n", "Top", "3", "[General]\nTop=1\nTop=3\n"},
    WriteCase{"in the last store section", "[General]\nTop=1\n[X]\nTop=9\n[General]\nTop=2\n[X]\n", "Top", "3",
              "[General]\nTop=1\n[X]\nTop=9\n[General]\nTop=3\n[X]\n"}));

// When the name has no line yet, the new line goes right after the store section's last value,
// ahead of any blank lines and comments that follow it. Values that come before any section header
// count as that section. With no store section, "\n[General]\n" plus the value is appended; a
// missing final line end is supplied first, and a blank last line is not doubled. The new line
// copies the file's line ends, as "Left=5\r\n" in the Windows case shows. Sections named "[]" and
// "[ ]" do not count as the store section.
INSTANTIATE_TEST_SUITE_P(Added, LineWriteTest, ::testing::Values(
    WriteCase{"no file", "", "Left", "5", "[General]\nLeft=5\n"},
    WriteCase{"empty file", "", "Left", "5", "[General]\nLeft=5\n"},
    WriteCase{"after the section's last value", "[General]\nTop=7\n\n; end\n[Other]\nA=1\n", "Left", "5",
              "[General]\nTop=7\nLeft=5\n\n; end\n[Other]\nA=1\n"},
    WriteCase{"section without values", "[Other]\nA=1\n[General]\n; none yet\n", "Left", "5",
              "[Other]\nA=1\n[General]\nLeft=5\n; none yet\n"},
    WriteCase{"values before any section", "Top=7\n[Other]\nA=1\n", "Left", "5", "Top=7\nLeft=5\n[Other]\nA=1\n"},
    WriteCase{"no store section", "[Other]\nA=1\n", "Left", "5", "[Other]\nA=1\n\n[General]\nLeft=5\n"},
    WriteCase{"no line end at the end", "[Other]\nA=1", "Left", "5", "[Other]\nA=1\n\n[General]\nLeft=5\n"},
    WriteCase{"blank last line", "[Other]\nA=1\n\n", "Left", "5", "[Other]\nA=1\n\n[General]\nLeft=5\n"},
    WriteCase{"section line without line end", "[General]", "Left", "5", "[General]\nLeft=5\n"},
    WriteCase{"last value without line end", "[General]\r\nTop=\"8\"\r", "Left", "5",
              "[General]\r\nLeft=5\r\nTop=\"8\"\r"},
    WriteCase{"Windows line ends", "[General]\r\nTop=7\r\n", "Left", "5", "[General]\r\nTop=7\r\nLeft=5\r\n"},
    WriteCase{"sections without a name", "[]\nLeft=1\n[ ]\n=2\n", "Left", "5",
              "[]\nLeft=1\n[ ]\n=2\n\n[General]\nLeft=5\n"},
    WriteCase{"lines the previous version could not keep", "[a]\n\\b=1\n[a//b]\nc=2\n\x01\xFF\n", "Left", "5",
              "[a]\n\\b=1\n[a//b]\nc=2\n\x01\xFF\n\n[General]\nLeft=5\n"}));

// Starting from no file, these cases show the encoding a value and a name get on disk. Quotes and
// backslashes are escaped inside double quotes. CR and LF become \r and \n. A leading @ is
// doubled. '=' and blanks in a name become %3D and %20. A value with only leading blanks stays
// unquoted. In the last two cases the plain value 1 is written quoted.
INSTANTIATE_TEST_SUITE_P(Escaped, LineWriteTest, ::testing::Values(
    WriteCase{"leading blanks", "", "Taux TVA 1", "    20.60", "[General]\nTaux TVA 1=    20.60\n"},
    WriteCase{"quotes", "", "Top", "\"x\"", "[General]\nTop=\"\\\"x\\\"\"\n"},
    WriteCase{"line break", "", "Top", "a\\b\nc\r", "[General]\nTop=\"a\\\\b\\nc\\r\"\n"},
    WriteCase{"at sign", "", "Top", "@x", "[General]\nTop=\"@@x\"\n"},
    WriteCase{"name with an equals sign", "", "a=b", "1", "[General]\na%3Db=\"1\"\n"},
    WriteCase{"name with blanks around", "", " n ", "1", "[General]\n%20n%20=\"1\"\n"}));

// The office's heading of the décompte, kept beside the rates under names of
// its own ("Etude Nom" ... "Etude Identifiant"), by the same rules.
INSTANTIATE_TEST_SUITE_P(OfficeHeading, LineWriteTest, ::testing::Values(
    WriteCase{"heading beside the rates", "; mes taux\n[General]\nTaux TVA 1=19.6\nLeft=1\n\n[Other]\nx=y\n",
              "Etude Nom", "\xC3\x89tude de Ma\xC3\xAEtre Durand",
              "; mes taux\n[General]\nTaux TVA 1=19.6\nLeft=1\nEtude Nom=\xC3\x89tude de Ma\xC3\xAEtre Durand\n"
              "\n[Other]\nx=y\n"},
    WriteCase{"address line replaced", "\xEF\xBB\xBF[General]\r\nEtude Adresse 1=12 rue\r\nTop=7\r\n",
              "Etude Adresse 1", "12, rue des Lilas",
              "\xEF\xBB\xBF[General]\r\nEtude Adresse 1=12, rue des Lilas\r\nTop=7\r\n"},
    WriteCase{"line emptied", "[General]\nEtude Telephone=01 23\nTaux TVA 2=5,5\n", "Etude Telephone", "",
              "[General]\nEtude Telephone=\nTaux TVA 2=5,5\n"},
    WriteCase{"identifier with quotes and a semicolon", "[General]\nEtude Nom=x\n", "Etude Identifiant",
              "SIRET \"123\"; TVA=FR 12", "[General]\nEtude Nom=x\nEtude Identifiant=SIRET \"123\"; TVA=FR 12\n"},
    WriteCase{"address line that only the escaped form holds", "[General]\nTop=7\n", "Etude Adresse 4",
              " 75011 Paris\n", "[General]\nTop=7\nEtude Adresse 4=\" 75011 Paris\\n\"\n"},
    WriteCase{"e-mail among bytes that are not UTF-8", "[General]\nCommentaire=caf\xE9\nEtude Courriel=a@b\n",
              "Etude Courriel", "etude@example.org",
              "[General]\nCommentaire=caf\xE9\nEtude Courriel=etude@example.org\n"}));

// ---- Files the store makes -----------------------------------------------------

TEST_F(SettingsFileTest, NewFileLockAndFolderArePrivate)
{
    SettingsStore().writeString("Left", "1");
    // A single write on an empty config folder creates the folder, the settings file and the lock.
    // Files must come out 0600 and the folder 0700, so only the owner can read them or enter the
    // folder.
    EXPECT_EQ(testing::modeOf(config_.settingsFile()), 0600U);
    EXPECT_EQ(testing::modeOf(config_.lockFile()), 0600U);
    EXPECT_EQ(testing::modeOf(config_.storeFolder()), 0700U);
    EXPECT_EQ(config_.storeFolderEntries(), testing::fileAndLock);
}

TEST_F(SettingsFileTest, FileKeepsItsMode)
{
    config_.writeSettingsFile("[General]\nTop=7\n");
    // The mode is set by hand before the write. However the write replaces the contents, the file
    // must keep 0640 afterwards, not the 0600 of a newly made file.
    ASSERT_EQ(::chmod(config_.settingsFile().c_str(), 0640), 0);
    SettingsStore().writeString("Left", "1");
    EXPECT_EQ(testing::modeOf(config_.settingsFile()), 0640U);
}

// Earlier versions made the lock readable to all, so that anyone could hold
// it: the owner's next write makes it private.
TEST_F(SettingsFileTest, LockLeftReadableByAnEarlierVersionBecomesPrivate)
{
    config_.writeSettingsFile("[General]\nTop=7\n");
    // An empty lock made ahead of the store, with the readable mode described above.
    testing::writeFile(config_.lockFile(), "");
    ASSERT_EQ(::chmod(config_.lockFile().c_str(), 0644), 0);
    SettingsStore().writeString("Left", "1");
    EXPECT_EQ(testing::modeOf(config_.lockFile()), 0600U);
}

// What a writer killed in the middle of its write left (and the ".lock" and
// ".XXXXXX" that earlier versions added) goes with the next write; other
// names stay.
TEST_F(SettingsFileTest, StagingFilesLeftByAKilledWriterAreRemoved)
{
    config_.writeSettingsFile("[General]\nTop=7\n");
    // Leftovers are the staging prefix followed by a six-character suffix, optionally followed by
    // ".lock" or by a second six-character suffix. All three must be gone after the write.
    const std::vector<std::string> leftovers = {".Tarvel.conf.staging.Ab12Cd", ".Tarvel.conf.staging.Ab12Cd.lock",
                                                ".Tarvel.conf.staging.Ab12Cd.Ef34Gh"};
    // Near misses that must survive: a seven-character suffix, a three-character suffix, a ".old"
    // tail, and the same name without its leading dot.
    const std::vector<std::string> others = {".Tarvel.conf.staging.notmine", ".Tarvel.conf.staging.Ab1",
                                             ".Tarvel.conf.staging.Ab12Cd.old", "Tarvel.conf.staging.Ab12Cd"};
    for (const std::string &name : leftovers)
        testing::writeFile(config_.storeFolder() + '/' + name, "[General]\nTop=");
    for (const std::string &name : others)
        testing::writeFile(config_.storeFolder() + '/' + name, "mine");
    SettingsStore().writeString("Left", "1");
    // What should remain: the near misses plus the settings file and lock. The list is sorted
    // because the whole vector is compared in order.
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), testing::fileAndLock.begin(), testing::fileAndLock.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(config_.storeFolderEntries(), expected);
}

// ---- Symbolic links ---------------------------------------------------------------

// A settings file kept elsewhere and linked into place stays linked; the
// lock and the staging file belong beside the real file.
TEST_F(SettingsFileTest, WritesThroughASymbolicLink)
{
    const TemporaryFolder elsewhere;
    const std::string real = elsewhere.filePath("real.conf");
    testing::writeFile(real, "[General]\nTop=7\n");
    // symlink does not create the link's parent folder, so the store folder is made first.
    std::filesystem::create_directories(config_.storeFolder());
    ASSERT_EQ(::symlink(real.c_str(), config_.settingsFile().c_str()), 0);

    SettingsStore store;
    store.writeString("Left", "12");
    struct stat info {};
    // lstat does not follow the link, so this checks that the link itself was not replaced by a
    // regular file.
    ASSERT_EQ(::lstat(config_.settingsFile().c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(testing::readFile(real), "[General]\nTop=7\nLeft=12\n");
    // Reads also go through the link; Top=7 comes from the real file.
    EXPECT_EQ(store.readString("Top", "0"), "7");
    // Only the link stands in the store folder. No lock or staging file is placed beside it.
    EXPECT_EQ(config_.storeFolderEntries(), std::vector<std::string>{"Tarvel.conf"});
    // The lock sits beside the real file, named with a dot, the file's own name and ".lock".
    EXPECT_EQ(testing::entriesOf(elsewhere.path()), (std::vector<std::string>{".real.conf.lock", "real.conf"}));
}

// Two links, spelt differently, to one file: one lock, beside the file.
TEST_F(SettingsFileTest, TwoLinksToOneFileShareOneLock)
{
    const TemporaryFolder shared;
    const TemporaryConfigFolder other;
    std::filesystem::create_directories(shared.filePath("sub"));
    testing::writeFile(shared.filePath("rates.conf"), "");
    for (const TemporaryConfigFolder *config : std::initializer_list<const TemporaryConfigFolder *>{&config_, &other})
        std::filesystem::create_directories(config->storeFolder());
    ASSERT_EQ(::symlink(shared.filePath("rates.conf").c_str(), config_.settingsFile().c_str()), 0);
    // The second link reaches the same file through "sub/..". Only a fully resolved path makes the
    // two spellings equal, so that both stores take the same ".rates.conf.lock".
    ASSERT_EQ(::symlink((shared.path() + "/sub/../rates.conf").c_str(), other.settingsFile().c_str()), 0);

    // An explicit backend on each config folder's path, since the two stores must work on
    // different links.
    SettingsStore(std::make_unique<FileSettingsBackend>(config_.settingsFile())).writeString("Left", "1");
    SettingsStore(std::make_unique<FileSettingsBackend>(other.settingsFile())).writeString("Top", "2");
    // Both writes land in the one file, in the order they were made.
    EXPECT_EQ(testing::readFile(shared.filePath("rates.conf")), "[General]\nLeft=1\nTop=2\n");
    EXPECT_EQ(testing::entriesOf(shared.path()), (std::vector<std::string>{".rates.conf.lock", "rates.conf", "sub"}));
}

// A link to a file not there yet: the write makes the file, the link stays.
TEST_F(SettingsFileTest, LinkToAFileNotThereYet)
{
    const TemporaryFolder elsewhere;
    std::filesystem::create_directories(config_.storeFolder());
    // A dangling link: its target does not exist yet.
    ASSERT_EQ(::symlink(elsewhere.filePath("later.conf").c_str(), config_.settingsFile().c_str()), 0);
    SettingsStore().writeString("Left", "1");
    EXPECT_EQ(testing::readFile(elsewhere.filePath("later.conf")), "[General]\nLeft=1\n");
    // The file created through the link gets 0600, like any new settings file.
    EXPECT_EQ(testing::modeOf(elsewhere.filePath("later.conf")), 0600U);
}

TEST_F(SettingsFileTest, LinksThatGoRound)
{
    std::filesystem::create_directories(config_.storeFolder());
    // The relative target names the link itself, so following it can never end.
    ASSERT_EQ(::symlink("Tarvel.conf", config_.settingsFile().c_str()), 0);
    SettingsStore store;
    // A looping link is not taken as a missing file. The read fails with the fetch message instead
    // of returning its default, and the write fails with the key creation message.
    EXPECT_EQ(errorText([&] { store.readString("Left", "d"); }), "Erreur à l'obtention des données pour 'Left'");
    EXPECT_EQ(errorText([&] { store.writeString("Left", "1"); }), keyCreationFailed);
}

// ---- A file that is there but cannot be opened ------------------------------------

struct UnopenableCase {
    const char *what;
    bool needsAnotherUser; // root opens whatever the modes say
    // Runs after the settings file has been written, and takes away the store's access to it.
    std::function<void(const TemporaryConfigFolder &)> prepare;
    // The reason text that each read error must report for this case.
    std::function<std::string(const TemporaryConfigFolder &)> reason;
};

void PrintTo(const UnopenableCase &c, std::ostream *os)
{
    *os << c.what;
}

class UnopenableFileTest : public SettingsFileTest, public ::testing::WithParamInterface<UnopenableCase> {};

// Its rates are not taken for missing: every read fails with the fetch
// error, the file and the system's reason, and nothing is written over it.
TEST_P(UnopenableFileTest, ReadsFailWithTheReason)
{
    const UnopenableCase &c = GetParam();
    // Cases that rely on permission bits are skipped when running as root, since root passes those
    // checks.
    if (c.needsAnotherUser && ::geteuid() == 0)
        GTEST_SKIP() << "root opens any file; SettingsProcessTest covers it with another user";
    const std::string contents = "[General]\nTaux TVA 1=33\nLeft=300\n";
    config_.writeSettingsFile(contents);
    c.prepare(config_);
    SettingsStore store;
    // Two of these names are present in the file and one is absent. All three must fail: the
    // absent one might still be in the file that cannot be read.
    for (const std::string name : {"Taux TVA 1", "Left", "Taux TVA 2"}) {
        try {
            store.readString(name, "0");
            ADD_FAILURE() << name << " read as if the file held no value";
        } catch (const SettingsError &e) {
            EXPECT_EQ(e.what(), "Erreur à l'obtention des données pour '" + name + "'");
            EXPECT_EQ(e.file(), config_.settingsFile());
            EXPECT_EQ(e.reason(), c.reason(config_));
        }
        EXPECT_THROW(store.readInteger(name, 0), SettingsError);
    }
    // The write fails too, so it cannot replace the unreadable file with one holding only the new
    // value.
    EXPECT_THROW(store.writeString("Taux TVA 2", "5"), SettingsError);
    // Restores the folder's search permission, which the folder case removed, so that the checks
    // below can reach the file.
    ASSERT_EQ(::chmod(config_.storeFolder().c_str(), 0700), 0);
    struct stat info {};
    // Only a regular file is checked. In the loop case a link stands there, and it has no contents
    // to compare.
    if (::lstat(config_.settingsFile().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        // Gives the owner read access back, which the mode 000 case removed, so the contents can
        // be compared.
        ASSERT_EQ(::chmod(config_.settingsFile().c_str(), 0600), 0);
        EXPECT_EQ(config_.settingsFileContents(), contents);
    }
}

// The causes that root passes through: a test of their own, which CTest
// reports as skipped when run as root.
INSTANTIATE_TEST_SUITE_P(NotAsRoot, UnopenableFileTest, ::testing::Values(
    UnopenableCase{"file of mode 000", true,
                   [](const TemporaryConfigFolder &c) { ASSERT_EQ(::chmod(c.settingsFile().c_str(), 0), 0); },
                   [](const TemporaryConfigFolder &) { return systemReason(EACCES); }},
    UnopenableCase{"folder that cannot be entered", true,
                   [](const TemporaryConfigFolder &c) { ASSERT_EQ(::chmod(c.storeFolder().c_str(), 0600), 0); },
                   [](const TemporaryConfigFolder &) { return systemReason(EACCES); }}));

INSTANTIATE_TEST_SUITE_P(Causes, UnopenableFileTest, ::testing::Values(
    UnopenableCase{"link to a link that goes round", false,
                   [](const TemporaryConfigFolder &c) {
                       // Removes the regular file written before prepare runs.
                       ASSERT_EQ(::unlink(c.settingsFile().c_str()), 0);
                       ASSERT_EQ(::symlink("loop", c.settingsFile().c_str()), 0);
                       // The settings file points to "loop" in the store folder, and "loop" points
                       // to itself, so opening the file gives ELOOP.
                       ASSERT_EQ(::symlink("loop", (c.storeFolder() + "/loop").c_str()), 0);
                   },
                   [](const TemporaryConfigFolder &) { return systemReason(ELOOP); }}));

// The lock file is never opened through a link: a link in its place (that
// would make the write create or lock a file of someone else's choosing)
// fails the write, and what it points to is untouched.
TEST_F(SettingsFileTest, LockIsNeverOpenedThroughALink)
{
    const TemporaryFolder elsewhere;
    const std::string target = elsewhere.filePath("victim");
    config_.writeSettingsFile("[General]\nTop=7\n");
    // Two rounds: first the link dangles, then it points to an existing file of mode 0644.
    for (const bool targetExists : {false, true}) {
        if (targetExists) {
            testing::writeFile(target, "precious");
            ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
        }
        ::unlink(config_.lockFile().c_str());
        ASSERT_EQ(::symlink(target.c_str(), config_.lockFile().c_str()), 0);
        const std::optional<SettingsError> error = writeError("Left", "1");
        ASSERT_TRUE(error.has_value());
        EXPECT_STREQ(error->what(), keyCreationFailed.c_str());
        // The error names the lock path, not the settings file.
        EXPECT_EQ(error->file(), config_.lockFile());
        EXPECT_EQ(config_.settingsFileContents(), "[General]\nTop=7\n");
        // A dangling target must not be created by the failed write.
        EXPECT_EQ(testing::exists(target), targetExists);
        if (targetExists) {
            EXPECT_EQ(testing::readFile(target), "precious");
            // The mode is unchanged as well, so no chmod of the lock reached the target through
            // the link.
            EXPECT_EQ(testing::modeOf(target), 0644U);
        }
    }
}

// ---- What stands where the file should be ------------------------------------------

// As root every permission is granted: a folder where the file should be is
// the one place that nobody can write to.
TEST_F(SettingsFileTest, FolderInPlaceOfTheFile)
{
    // An empty folder stands at the settings file's path.
    ASSERT_TRUE(std::filesystem::create_directories(config_.settingsFile()));
    SettingsStore store;
    // Unlike the unopenable cases, reads here give their defaults rather than failing.
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "0");
    EXPECT_EQ(store.readInteger("Left", 0), 0);
    EXPECT_EQ(errorText([&] { store.writeString("Taux TVA 1", "19.6"); }), keyCreationFailed);
    EXPECT_EQ(errorText([&] { store.writeInteger("Left", 3); }), keyCreationFailed);
    // The write made nothing inside that folder.
    EXPECT_TRUE(testing::entriesOf(config_.settingsFile()).empty());
    // No lock was created beside it either.
    EXPECT_EQ(config_.storeFolderEntries(), std::vector<std::string>{"Tarvel.conf"});
}

TEST_F(SettingsFileTest, FileInPlaceOfTheFolder)
{
    // A plain file stands where the store folder should be.
    testing::writeFile(config_.storeFolder(), "");
    SettingsStore store;
    // A read still gives its default.
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "0");
    const std::optional<SettingsError> error = writeError("Taux TVA 1", "19.6");
    ASSERT_TRUE(error.has_value());
    EXPECT_STREQ(error->what(), keyCreationFailed.c_str());
    // The error names the folder path, and the system's reason is ENOTDIR.
    EXPECT_EQ(error->file(), config_.storeFolder());
    EXPECT_EQ(error->reason(), systemReason(ENOTDIR));
}

// A named pipe would keep a reader waiting for a writer that never comes:
// it is never opened. Reads give their defaults at once, writes fail.
TEST_F(SettingsFileTest, NamedPipeInPlaceOfTheFile)
{
    std::filesystem::create_directories(config_.storeFolder());
    // A named pipe with no writer stands at the file's path.
    ASSERT_EQ(::mkfifo(config_.settingsFile().c_str(), 0600), 0);
    SettingsStore store;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "0");
    EXPECT_EQ(store.readInteger("Left", 0), 0);
    // Both reads must finish within five seconds; an open on the pipe with no writer would wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    const std::optional<SettingsError> error = writeError("Left", "1");
    ASSERT_TRUE(error.has_value());
    EXPECT_STREQ(error->what(), keyCreationFailed.c_str());
    // The reason is the store's own text for something that is not a plain file, not a system
    // error.
    EXPECT_EQ(error->reason(), notAPlainFileReason);
    // Only the pipe remains in the folder; no lock was created beside it.
    EXPECT_EQ(config_.storeFolderEntries(), std::vector<std::string>{"Tarvel.conf"}) << "a lock file beside a pipe";
}

// A device is never opened either: /dev/zero would never end.
TEST_F(SettingsFileTest, DeviceInPlaceOfTheFile)
{
    std::filesystem::create_directories(config_.storeFolder());
    // The settings file is a link to a character device.
    ASSERT_EQ(::symlink("/dev/zero", config_.settingsFile().c_str()), 0);
    SettingsStore store;
    // The read gives its default instead of reading from the device.
    EXPECT_EQ(store.readString("Taux TVA 1", "0"), "0");
    EXPECT_EQ(errorText([&] { store.writeString("Left", "1"); }), keyCreationFailed);
    // Following the link would put the lock in /dev under the naming seen in the link tests; the
    // failed write must not create it.
    EXPECT_FALSE(testing::exists("/dev/.zero.lock"));
}

} // namespace
} // namespace tarvel
