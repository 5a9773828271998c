// The store as several running instances see it: each test runs a second
// instance (settings_test_helper) beside this one, on the same settings file.

#include "SettingsError.h"
#include "SettingsStore.h"
#include "TemporaryConfigFolder.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace tarvel {
namespace {

const std::string keyCreationFailed = "error:Erreur de création de la clé \\Software\\Tarvel";

constexpr int waitMs = 120000; // a guard against a hung child, not a measure

// A settings file as the store writes it, and what its folder then holds.
const QByteArray storedFile = "[General]\nTop=7\nTaux%20TVA%201=\"    20.60\"\n";
const QStringList fileAndLock = {".Tarvel.conf.lock", "Tarvel.conf"};

bool runningAsRoot()
{
    return geteuid() == 0;
}

// The user that the "unprivileged" helper runs as: nobody when the tests run
// as root (root ignores file permissions), the current user otherwise.
constexpr uid_t nobody = 65534;

void giveToHelperUser(const QString &path)
{
    if (runningAsRoot()) {
        ASSERT_EQ(chown(QFile::encodeName(path).constData(), nobody, nobody), 0) << path.toStdString();
    }
}

void setMode(const QString &path, mode_t mode)
{
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// One line on the helper's standard output, without its line end.
std::string lineOf(const QByteArray &output)
{
    return output.left(output.indexOf('\n')).toStdString();
}

class SettingsProcessTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A copy that nobody can run, wherever the build folder is.
        helperFolder_ = new QTemporaryDir;
        helperCopy_ = helperFolder_->filePath("settings_test_helper");
        ASSERT_TRUE(QFile::copy(TARVEL_SETTINGS_HELPER, helperCopy_));
        setMode(helperFolder_->path(), 0755);
        setMode(helperCopy_, 0755);
    }

    static void TearDownTestSuite()
    {
        delete helperFolder_;
        helperFolder_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(config_.isValid());
        setMode(config_.path(), 0755);
    }

    // Gives every folder and file back to its owner, so that it can be removed.
    void TearDown() override
    {
        setMode(config_.path(), 0755);
        QDirIterator it(config_.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            chmod(QFile::encodeName(path).constData(), QFileInfo(path).isDir() ? 0755 : 0644);
        }
    }

    // Runs the helper to its end and returns its first line of output.
    static std::string run(const QStringList &arguments, bool unprivileged = false)
    {
        QProcess helper;
        if (unprivileged && runningAsRoot()) {
            helper.setProgram("setpriv");
            const QStringList asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups"};
            helper.setArguments(asNobody + QStringList{helperCopy_} + arguments);
        } else {
            helper.setProgram(helperCopy_);
            helper.setArguments(arguments);
        }
        helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper.start();
        if (!helper.waitForFinished(waitMs))
            return "(helper did not finish)";
        if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
            return "(helper failed: " + std::to_string(helper.exitCode()) + ")";
        return lineOf(helper.readAllStandardOutput());
    }

    static std::string runUnprivileged(const QStringList &arguments) { return run(arguments, true); }

    TemporaryConfigFolder config_;
    static QTemporaryDir *helperFolder_;
    static QString helperCopy_;
};

QTemporaryDir *SettingsProcessTest::helperFolder_ = nullptr;
QString SettingsProcessTest::helperCopy_;

// A long-lived second instance that answers one request at a time.
class RunningInstance {
public:
    explicit RunningInstance(const QString &program)
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(program, {"serve"});
        process_.waitForStarted(waitMs);
    }
    ~RunningInstance() { finish(); }
    RunningInstance(const RunningInstance &) = delete;
    RunningInstance &operator=(const RunningInstance &) = delete;

    std::string request(const std::string &line)
    {
        process_.write(QByteArray::fromStdString(line + '\n'));
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(waitMs))
                return "(no answer)";
        return lineOf(process_.readLine());
    }

    // Ends the instance; true when it ended well.
    bool finish()
    {
        process_.closeWriteChannel();
        return process_.waitForFinished(waitMs) && process_.exitStatus() == QProcess::NormalExit
            && process_.exitCode() == 0;
    }

private:
    QProcess process_;
};

// ---- Freshness -----------------------------------------------------------------

// Texts of one size, so that only the modification time can tell the
// versions of the file apart.
std::string sameSizeText(int i)
{
    return std::to_string(10000 + i);
}

constexpr int freshnessRounds = 500;

// On a memory file system two instances take turns within about a
// millisecond, so that versions of the file often share their time.
QString fastFolderParent()
{
    const QFileInfo shm("/dev/shm");
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

TEST_F(SettingsProcessTest, ReadSeesTheWriteThatAnotherInstanceJustMade)
{
    const TemporaryConfigFolder fastConfig(fastFolderParent());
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
    const TemporaryConfigFolder fastConfig(fastFolderParent());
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

TEST_F(SettingsProcessTest, TwoInstancesWritingAtOnceLoseNothing)
{
    constexpr int count = 200;
    QProcess a;
    QProcess b;
    for (QProcess *p : {&a, &b}) {
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setProgram(helperCopy_);
    }
    a.setArguments({"write-many", "Taux TVA 1", QString::number(count)});
    b.setArguments({"write-many", "Taux TVA 2", QString::number(count)});
    a.start();
    b.start();
    ASSERT_TRUE(a.waitForStarted(waitMs) && b.waitForStarted(waitMs));
    // Both wait for this line, so that they write at the same time.
    a.write("go\n");
    b.write("go\n");
    ASSERT_TRUE(a.waitForBytesWritten(waitMs) && b.waitForBytesWritten(waitMs));
    ASSERT_TRUE(a.waitForFinished(waitMs) && b.waitForFinished(waitMs));
    EXPECT_EQ(a.exitCode(), 0);
    EXPECT_EQ(b.exitCode(), 0);
    ASSERT_EQ(lineOf(a.readAllStandardOutput()), "ok");
    ASSERT_EQ(lineOf(b.readAllStandardOutput()), "ok");

    const SettingsStore store;
    int lost = 0;
    for (const std::string prefix : {"Taux TVA 1", "Taux TVA 2"}) {
        for (int i = 0; i < count; ++i)
            if (store.readString(prefix + ' ' + std::to_string(i), "(missing)") != std::to_string(i))
                ++lost;
        EXPECT_EQ(store.readString(prefix, "(missing)"), std::to_string(count - 1)) << prefix;
    }
    EXPECT_EQ(lost, 0) << "values lost out of " << 2 * count;
    EXPECT_EQ(config_.storeFolderEntries(), fileAndLock);
}

// ---- Writes that cannot be made ------------------------------------------------------


TEST_F(SettingsProcessTest, ReadOnlyFolder)
{
    config_.writeSettingsFile(storedFile);
    giveToHelperUser(config_.settingsFile());
    setMode(config_.settingsFile(), 0644);
    setMode(config_.storeFolder(), 0555);

    EXPECT_EQ(runUnprivileged({"write", "Taux TVA 1", "19.6"}), keyCreationFailed);
    EXPECT_EQ(runUnprivileged({"read", "Top", "0"}), "text:7");
    EXPECT_EQ(runUnprivileged({"read", "Taux TVA 1", "0"}), "text:    20.60");
    setMode(config_.storeFolder(), 0755);
    EXPECT_EQ(config_.settingsFileContents(), storedFile);
    EXPECT_EQ(config_.storeFolderEntries(), QStringList{"Tarvel.conf"});
}

TEST_F(SettingsProcessTest, ReadOnlyFile)
{
    config_.writeSettingsFile(storedFile);
    giveToHelperUser(config_.storeFolder());
    giveToHelperUser(config_.settingsFile());
    setMode(config_.settingsFile(), 0444);

    EXPECT_EQ(runUnprivileged({"write", "Taux TVA 1", "19.6"}), keyCreationFailed);
    EXPECT_EQ(runUnprivileged({"read", "Top", "0"}), "text:7");
    EXPECT_EQ(config_.settingsFileContents(), storedFile);
    EXPECT_EQ(config_.storeFolderEntries(), fileAndLock);
}

TEST_F(SettingsProcessTest, UnreadableFileReadsAsNoValueAndIsNotReplaced)
{
    config_.writeSettingsFile(storedFile);
    giveToHelperUser(config_.storeFolder());
    giveToHelperUser(config_.settingsFile());
    setMode(config_.settingsFile(), 0000);

    EXPECT_EQ(runUnprivileged({"read", "Top", "0"}), "text:0");
    EXPECT_EQ(runUnprivileged({"write", "Taux TVA 1", "19.6"}), keyCreationFailed);
    setMode(config_.settingsFile(), 0644);
    EXPECT_EQ(config_.settingsFileContents(), storedFile);
    EXPECT_EQ(config_.storeFolderEntries(), fileAndLock);
}

TEST_F(SettingsProcessTest, ReadOnlyConfigFolderWithoutTheStoreFolder)
{
    setMode(config_.path(), 0555);
    EXPECT_EQ(runUnprivileged({"read", "Top", "0"}), "text:0");
    EXPECT_EQ(runUnprivileged({"write", "Top", "1"}), keyCreationFailed);
    EXPECT_FALSE(QFileInfo::exists(config_.storeFolder()));
}

// The lock file left by a run as another user (or made read-only) still locks.
TEST_F(SettingsProcessTest, LockFileThatCannotBeWritten)
{
    config_.writeSettingsFile(storedFile);
    giveToHelperUser(config_.storeFolder());
    giveToHelperUser(config_.settingsFile());
    const QString lockFile = config_.storeFolder() + "/.Tarvel.conf.lock";
    QFile(lockFile).open(QIODevice::WriteOnly);
    setMode(lockFile, 0444);

    EXPECT_EQ(runUnprivileged({"write", "Left", "12"}), "ok");
    EXPECT_EQ(runUnprivileged({"read", "Left", "0"}), "text:12");
    EXPECT_EQ(runUnprivileged({"read", "Top", "0"}), "text:7");
}

// A disk that fills up during the write: the new file cannot be written out.
TEST_F(SettingsProcessTest, FullDiskLeavesTheOldFileWhole)
{
    config_.writeSettingsFile(storedFile);
    const std::string longText(2000, '5');
    EXPECT_EQ(run({"write-limited", "300", "Taux TVA 1", QString::fromStdString(longText)}),
              "error:Erreur à définition des données pour 'Taux TVA 1'");
    EXPECT_EQ(config_.settingsFileContents(), storedFile);
    EXPECT_EQ(config_.storeFolderEntries(), fileAndLock);
    EXPECT_EQ(SettingsStore().readString("Taux TVA 1", "0"), "    20.60");
}

} // namespace
} // namespace tarvel
