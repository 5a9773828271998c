// The store as several running instances and users see it: each test runs
// other instances (settings_test_helper) beside this one, on the same
// settings file, some of them as another user.

#include "ChildProcess.h"
#include "SettingsError.h"
#include "SettingsStore.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {
namespace {

using testing::ChildProcess;
using testing::EnvironmentChange;
using testing::TemporaryConfigFolder;
using testing::TemporaryFolder;

// What the helper answers for a failed write or read: the error's text, the
// file that the first failing call was about, and the system's reason.
std::string keyCreationFailed(const std::string &file, int error)
{
    return "error:Erreur de création de la clé \\Software\\Tarvel\t" + file + '\t' + systemReason(error);
}

std::string readFailed(const std::string &name, const std::string &file, int error)
{
    return "error:" + std::string(valueReadError(name).what()) + '\t' + file + '\t' + systemReason(error);
}

constexpr int waitMs = 120000; // a guard against a hung child, not a measure

// A settings file as the previous version wrote it, and what its folder then holds.
const std::string storedFile = "[General]\nTop=7\nTaux%20TVA%201=\"    20.60\"\n";

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// The user that the "unprivileged" helper runs as: nobody when the tests run
// as root (root ignores file permissions), the current user otherwise.
constexpr uid_t nobody = 65534;

void giveToHelperUser(const std::string &path)
{
    if (runningAsRoot()) {
        ASSERT_EQ(::chown(path.c_str(), nobody, nobody), 0) << path;
    }
}

void setMode(const std::string &path, mode_t mode)
{
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

class SettingsProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A copy that nobody can run, wherever the build folder is.
        helperFolder_ = std::make_unique<TemporaryFolder>();
        helperCopy_ = helperFolder_->filePath("settings_test_helper");
        std::filesystem::copy_file(testing::settingsHelperProgram(), helperCopy_);
        setMode(helperFolder_->path(), 0755);
        setMode(helperCopy_, 0755);
    }

    static void TearDownTestSuite() { helperFolder_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        setMode(config_.path(), 0755);
    }

    // Runs the helper to its end and returns its first line of output.
    static std::string run(const std::vector<std::string> &arguments, bool unprivileged = false)
    {
        std::vector<std::string> argv;
        if (unprivileged && runningAsRoot())
            argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        argv.push_back(helperCopy_);
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return testing::firstLineOf(argv, waitMs);
    }

    static std::string runUnprivileged(const std::vector<std::string> &arguments) { return run(arguments, true); }

    TemporaryConfigFolder config_;
    static std::unique_ptr<TemporaryFolder> helperFolder_;
    static std::string helperCopy_;
};

std::unique_ptr<TemporaryFolder> SettingsProcessTest::helperFolder_;
std::string SettingsProcessTest::helperCopy_;

// A long-lived second instance that answers one request at a time.
class RunningInstance {
public:
    explicit RunningInstance(const std::string &program) : process_({program, "serve"}) {}

    std::string request(const std::string &line)
    {
        process_.send(line + '\n');
        return process_.readLine(waitMs).value_or("(no answer)");
    }

    bool finish()
    {
        bool endedWell = false;
        process_.finish(waitMs, endedWell);
        return endedWell;
    }

private:
    ChildProcess process_;
};

// ---- Freshness -----------------------------------------------------------------

// Texts of one size, so that only the contents can tell the versions apart.
std::string sameSizeText(int i)
{
    return std::to_string(10000 + i);
}

constexpr int freshnessRounds = 500;

TEST_F(SettingsProcessTest, ReadSeesTheWriteThatAnotherInstanceJustMade)
{
    const TemporaryConfigFolder fastConfig(testing::fastFolderParent());
    ASSERT_TRUE(fastConfig.isValid());
    RunningInstance other(helperCopy_);
    const SettingsStore store;
    int stale = 0;
    for (int i = 0; i < freshnessRounds; ++i) {
        ASSERT_EQ(other.request("w\tLeft\t" + sameSizeText(i)), "ok");
        if (store.readString("Left", "(missing)") != sameSizeText(i))
            ++stale;
    }
    EXPECT_EQ(stale, 0) << "stale reads out of " << freshnessRounds;
    EXPECT_TRUE(other.finish());
}

TEST_F(SettingsProcessTest, AnotherInstanceSeesTheWriteJustMade)
{
    const TemporaryConfigFolder fastConfig(testing::fastFolderParent());
    ASSERT_TRUE(fastConfig.isValid());
    RunningInstance other(helperCopy_);
    SettingsStore store;
    int stale = 0;
    for (int i = 0; i < freshnessRounds; ++i) {
        store.writeString("Top", sameSizeText(i));
        if (other.request("r\tTop") != "text:" + sameSizeText(i))
            ++stale;
    }
    EXPECT_EQ(stale, 0) << "stale reads out of " << freshnessRounds;
    EXPECT_TRUE(other.finish());
}

// ---- Concurrent writers ------------------------------------------------------------

constexpr int manyWrites = 200;

// Two instances that write "PREFIX i" = i for i below manyWrites, then
// "PREFIX", each on its own config folder, both started before either writes.
void writeManyAtOnce(const std::string &helper, const std::string &firstConfig, const std::string &secondConfig)
{
    std::vector<std::unique_ptr<ChildProcess>> writers;
    const std::pair<const std::string *, const char *> plans[] = {{&firstConfig, "Taux TVA 1"},
                                                                  {&secondConfig, "Taux TVA 2"}};
    for (const auto &[config, prefix] : plans) {
        const EnvironmentChange xdg("XDG_CONFIG_HOME", config->c_str());
        writers.push_back(
            std::make_unique<ChildProcess>(std::vector<std::string>{helper, "write-many", prefix,
                                                                    std::to_string(manyWrites)}));
        ASSERT_TRUE(writers.back()->started());
    }
    // Both wait for this line, so that they write at the same time.
    for (const auto &writer : writers)
        writer->send("go\n");
    for (const auto &writer : writers) {
        bool endedWell = false;
        const std::vector<std::string> answers = writer->finish(waitMs, endedWell);
        EXPECT_TRUE(endedWell);
        EXPECT_EQ(answers, std::vector<std::string>{"ok"});
    }
}

void expectNothingLost(const SettingsStore &store)
{
    int lost = 0;
    for (const std::string prefix : {"Taux TVA 1", "Taux TVA 2"}) {
        for (int i = 0; i < manyWrites; ++i)
            if (store.readString(prefix + ' ' + std::to_string(i), "(missing)") != std::to_string(i))
                ++lost;
        EXPECT_EQ(store.readString(prefix, "(missing)"), std::to_string(manyWrites - 1)) << prefix;
    }
    EXPECT_EQ(lost, 0) << "values lost out of " << 2 * manyWrites;
}

TEST_F(SettingsProcessTest, TwoInstancesWritingAtOnceLoseNothing)
{
    writeManyAtOnce(helperCopy_, config_.path(), config_.path());
    expectNothingLost(SettingsStore());
    EXPECT_EQ(config_.storeFolderEntries(), testing::fileAndLock);
}

// Two config folders whose Tarvel.conf is a link to one shared file (as
// dotfile managers set them up): the two instances take turns on one lock,
// beside the shared file.
TEST_F(SettingsProcessTest, TwoLinksToOneFileWrittenAtOnceLoseNothing)
{
    const TemporaryFolder shared(testing::fastFolderParent());
    const TemporaryConfigFolder other(testing::fastFolderParent());
    const std::string sharedFile = shared.filePath("Tarvel.conf");
    for (const TemporaryConfigFolder *config : std::initializer_list<const TemporaryConfigFolder *>{&config_, &other}) {
        std::filesystem::create_directories(config->storeFolder());
        ASSERT_EQ(::symlink(sharedFile.c_str(), config->settingsFile().c_str()), 0);
    }
    writeManyAtOnce(helperCopy_, config_.path(), other.path());
    expectNothingLost(SettingsStore());
    EXPECT_EQ(testing::entriesOf(shared.path()), (std::vector<std::string>{".Tarvel.conf.lock", "Tarvel.conf"}));
    EXPECT_EQ(config_.storeFolderEntries(), std::vector<std::string>{"Tarvel.conf"});
}

// ---- Another user ---------------------------------------------------------------------

// No other user can open the lock file, so none can hold it and stop the
// owner's writes; nor read the settings file, which is the owner's alone.
TEST_F(SettingsProcessTest, AnotherUserCannotHoldTheLock)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "a second user needs root (setpriv)";
    SettingsStore().writeString("Left", "1");
    setMode(config_.storeFolder(), 0755); // even where others may look
    EXPECT_EQ(runUnprivileged({"hold-lock", config_.lockFile()}), "error:" + systemReason(EACCES));
    EXPECT_EQ(runUnprivileged({"read", "Left", "(missing)"}), readFailed("Left", config_.settingsFile(), EACCES));
}

// A lock file left readable to others (as an earlier version made it), held
// by another user who opened it then (by another process of the same user
// where the tests cannot run as root): the owner's write does not wait for
// them, and leaves a new private lock file in its place.
TEST_F(SettingsProcessTest, AnOldLockHeldByAnotherUserStallsNoWrite)
{
    config_.writeSettingsFile(storedFile);
    testing::writeFile(config_.lockFile(), "");
    setMode(config_.lockFile(), 0644);
    setMode(config_.storeFolder(), 0755);
    std::vector<std::string> holderArgv;
    if (runningAsRoot())
        holderArgv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    holderArgv.insert(holderArgv.end(), {helperCopy_, "hold-lock", config_.lockFile()});
    ChildProcess holder(holderArgv);
    ASSERT_EQ(holder.readLine(waitMs).value_or("(no answer)"), "ok");
    struct stat held {};
    ASSERT_EQ(::stat(config_.lockFile().c_str(), &held), 0);

    // In a process of its own: a write that waited for the holder would fail
    // the test at the guard's end instead of hanging it.
    EXPECT_EQ(run({"write", "Left", "12"}), "ok");
    EXPECT_EQ(SettingsStore().readString("Left", "0"), "12");
    struct stat now {};
    ASSERT_EQ(::stat(config_.lockFile().c_str(), &now), 0);
    EXPECT_NE(now.st_ino, held.st_ino) << "the lock file that the other user holds still counts";
    EXPECT_EQ(now.st_uid, ::geteuid());
    EXPECT_EQ(now.st_mode & 07777, 0600U);
    EXPECT_EQ(config_.storeFolderEntries(), testing::fileAndLock);
    bool endedWell = false;
    holder.finish(waitMs, endedWell);
    EXPECT_TRUE(endedWell);
}

// ---- Writes that cannot be made ------------------------------------------------------

TEST_F(SettingsProcessTest, ReadOnlyFolder)
{
    config_.writeSettingsFile(storedFile);
    giveToHelperUser(config_.settingsFile());
    setMode(config_.settingsFile(), 0644);
    setMode(config_.storeFolder(), 0555);

    // The lock file could not be made: that reason, not a later one's.
    EXPECT_EQ(runUnprivileged({"write", "Taux TVA 1", "19.6"}), keyCreationFailed(config_.lockFile(), EACCES));
    EXPECT_EQ(runUnprivileged({"read", "Top", "0"}), "text:7");
    EXPECT_EQ(runUnprivileged({"read", "Taux TVA 1", "0"}), "text:    20.60");
    setMode(config_.storeFolder(), 0755);
    EXPECT_EQ(config_.settingsFileContents(), storedFile);
    EXPECT_EQ(config_.storeFolderEntries(), std::vector<std::string>{"Tarvel.conf"});
}

TEST_F(SettingsProcessTest, ReadOnlyFile)
{
    config_.writeSettingsFile(storedFile);
    giveToHelperUser(config_.storeFolder());
    giveToHelperUser(config_.settingsFile());
    setMode(config_.settingsFile(), 0444);

    EXPECT_EQ(runUnprivileged({"write", "Taux TVA 1", "19.6"}), keyCreationFailed(config_.settingsFile(), EACCES));
    EXPECT_EQ(runUnprivileged({"read", "Top", "0"}), "text:7");
    EXPECT_EQ(config_.settingsFileContents(), storedFile);
    EXPECT_EQ(config_.storeFolderEntries(), testing::fileAndLock);
}

// The rates it holds are not taken for missing: every read fails.
TEST_F(SettingsProcessTest, UnreadableFileIsAReadErrorAndIsNotReplaced)
{
    config_.writeSettingsFile(storedFile);
    giveToHelperUser(config_.storeFolder());
    giveToHelperUser(config_.settingsFile());
    setMode(config_.settingsFile(), 0000);

    EXPECT_EQ(runUnprivileged({"read", "Top", "0"}), readFailed("Top", config_.settingsFile(), EACCES));
    EXPECT_EQ(runUnprivileged({"write", "Taux TVA 1", "19.6"}), keyCreationFailed(config_.settingsFile(), EACCES));
    setMode(config_.settingsFile(), 0644);
    EXPECT_EQ(config_.settingsFileContents(), storedFile);
    EXPECT_EQ(config_.storeFolderEntries(), testing::fileAndLock);
}

TEST_F(SettingsProcessTest, ReadOnlyConfigFolderWithoutTheStoreFolder)
{
    setMode(config_.path(), 0555);
    EXPECT_EQ(runUnprivileged({"read", "Top", "0"}), "text:0");
    EXPECT_EQ(runUnprivileged({"write", "Top", "1"}), keyCreationFailed(config_.storeFolder(), EACCES));
    EXPECT_FALSE(testing::exists(config_.storeFolder()));
}

// A file whose open fails for a reason of the system's own (a failing disk,
// no descriptor left, no memory) is not taken for a missing one.
TEST_F(SettingsProcessTest, FileWhoseOpenFailsIsAReadError)
{
    config_.writeSettingsFile(storedFile);
    for (const int error : {EIO, EMFILE, ENOMEM}) {
        const std::string answer = run({"read-failing-open", std::to_string(error), "Top"});
        if (answer == "(cannot make opens fail)")
            GTEST_SKIP() << "this system does not let a process make its own opens fail";
        EXPECT_EQ(answer, readFailed("Top", config_.settingsFile(), error));
    }
}

// A lock file left by a run as another user (or made read-only) does not
// stop the writes: a private one of the writer's own takes its place.
TEST_F(SettingsProcessTest, LockFileThatCannotBeWritten)
{
    config_.writeSettingsFile(storedFile);
    giveToHelperUser(config_.storeFolder());
    giveToHelperUser(config_.settingsFile());
    testing::writeFile(config_.lockFile(), "");
    setMode(config_.lockFile(), 0444);

    EXPECT_EQ(runUnprivileged({"write", "Left", "12"}), "ok");
    EXPECT_EQ(runUnprivileged({"read", "Left", "0"}), "text:12");
    EXPECT_EQ(runUnprivileged({"read", "Top", "0"}), "text:7");
    struct stat lock {};
    ASSERT_EQ(::stat(config_.lockFile().c_str(), &lock), 0);
    EXPECT_EQ(lock.st_uid, runningAsRoot() ? nobody : ::geteuid());
    EXPECT_EQ(lock.st_mode & 07777, 0600U);
}

// A disk that fills up during the write: the new file cannot be written out.
TEST_F(SettingsProcessTest, FullDiskLeavesTheOldFileWhole)
{
    config_.writeSettingsFile(storedFile);
    const std::string longText(2000, '5');
    EXPECT_EQ(run({"write-limited", "300", "Taux TVA 1", longText}),
              "error:Erreur à définition des données pour 'Taux TVA 1'\t" + config_.settingsFile() + '\t'
                  + systemReason(EFBIG));
    EXPECT_EQ(config_.settingsFileContents(), storedFile);
    EXPECT_EQ(config_.storeFolderEntries(), testing::fileAndLock);
    EXPECT_EQ(SettingsStore().readString("Taux TVA 1", "0"), "    20.60");
}

} // namespace
} // namespace tarvel
