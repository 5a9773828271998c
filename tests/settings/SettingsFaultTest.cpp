// The store when things go wrong around it: writers killed in the middle of a
// write, a full file system, a read-only file system, four instances writing
// at once. Other instances are settings_test_helper processes.
//
// The random kill points come from a seed printed at the start of the test;
// TARVEL_FAULT_SEED=<seed> replays a run.

#include "ChildProcess.h"
#include "RateSet.h"
#include "SettingsError.h"
#include "SettingsStore.h"
#include "StoredValueNames.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tarvel {
namespace {

using testing::ChildProcess;
using testing::TemporaryConfigFolder;
using testing::TemporaryFolder;
using testing::fastFolderParent;
using testing::fileAndLock;

constexpr int waitMs = 120000; // a guard against a hung child, not a measure

// ---- The twenty-one values ----

constexpr std::size_t nameCount = rateOrder.size() + 2;

const std::vector<std::string> names = testing::storedValueNames();

// What a read shows: the text, "(missing)", or "error:" and the error's text.
std::string readingOf(const std::string &name)
{
    try {
        return SettingsStore().readString(name, "(missing)");
    } catch (const SettingsError &e) {
        return std::string("error:") + e.what();
    }
}

std::vector<std::string> readAll()
{
    std::vector<std::string> values;
    for (const std::string &name : names)
        values.push_back(readingOf(name));
    return values;
}

void writeAll(const std::vector<std::string> &values)
{
    SettingsStore store;
    for (std::size_t i = 0; i < nameCount; ++i)
        store.writeString(names[i], values[i]);
}

// Texts of many lengths, some with leading blanks as the dialog stores them.
std::string valueText(int round, std::size_t item)
{
    const auto r = static_cast<std::size_t>(round);
    return std::string((r + item) % 3, ' ') + std::to_string(round) + '.' + std::to_string(item)
        + std::string((r * 7 + item) % 11, '0');
}

std::vector<std::string> roundValues(int round)
{
    std::vector<std::string> values;
    for (std::size_t i = 0; i < nameCount; ++i)
        values.push_back(valueText(round, i));
    return values;
}

std::string writeErrorText(const std::string &name)
{
    return std::string("error:") + valueWriteError(name).what();
}

const std::string keyCreationErrorText = std::string("error:") + keyCreationError().what();

std::uint64_t testSeed()
{
    const char *given = std::getenv("TARVEL_FAULT_SEED");
    const std::uint64_t seed = given && *given ? std::strtoull(given, nullptr, 10) : std::random_device{}();
    std::cout << "[ seed     ] TARVEL_FAULT_SEED=" << seed << std::endl;
    return seed;
}

// ---- Other running instances ----

// A second instance that serves requests ("w\tNAME\tTEXT", "r\tNAME") from
// its standard input and answers each on its standard output.
class Instance {
public:
    Instance() : process_({testing::settingsHelperProgram(), "serve"}) {}

    bool started() const { return process_.started(); }

    void send(const std::string &requests) { process_.send(requests); }

    // The next answer, once it has come.
    std::string answer() { return process_.readLine(waitMs).value_or("(no answer)"); }

    // SIGKILL, then every answer that it had given.
    std::vector<std::string> kill() { return process_.kill(); }

    // No more requests: the answers to the rest, once it has ended.
    std::vector<std::string> finish(bool &endedWell) { return process_.finish(waitMs, endedWell); }

private:
    ChildProcess process_;
};

std::string writeRequest(const std::string &name, const std::string &text)
{
    return "w\t" + name + '\t' + text + '\n';
}

// ---- A writer killed at random points of its writes ----

class KilledWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(config_.isValid()); }

    // Entries of the store's folder other than the file and its lock.
    std::vector<std::string> leftBehind() const
    {
        std::vector<std::string> entries = config_.storeFolderEntries();
        std::erase_if(entries, [](const std::string &entry) {
            return std::find(fileAndLock.begin(), fileAndLock.end(), entry) != fileAndLock.end();
        });
        return entries;
    }

    TemporaryConfigFolder config_{fastFolderParent()};
};

constexpr int killRounds = 300;

// Each round, a fresh instance first writes "Top" (a write after the kill
// of the one before must succeed), then is sent a write of each of the
// twenty-one values and killed after a random delay within the time the
// twenty-one writes take. An instance answers each write once it is done, so
// the values that it had answered for hold their new texts, the one it was
// writing the old or the new, and the others their old ones.
TEST_F(KilledWriterTest, EveryValueReadsItsOldOrItsNewText)
{
    std::mt19937_64 random(testSeed());
    std::vector<std::string> current = roundValues(-1);
    writeAll(current);

    // How long the twenty-one writes take when nothing stops them, in an
    // instance that has made its first write (the kills come after one).
    Instance timing;
    ASSERT_TRUE(timing.started());
    timing.send(writeRequest("Top", current[nameCount - 1]));
    ASSERT_EQ(timing.answer(), "ok");
    std::vector<std::chrono::microseconds> batchTimes;
    std::vector<std::string> next;
    std::string batch;
    for (int round = 0; round < 3; ++round) {
        next = roundValues(round);
        batch.clear();
        for (std::size_t i = 0; i < nameCount; ++i)
            batch += writeRequest(names[i], next[i]);
        const auto start = std::chrono::steady_clock::now();
        timing.send(batch);
        for (std::size_t i = 0; i < nameCount; ++i)
            ASSERT_EQ(timing.answer(), "ok");
        batchTimes.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start));
    }
    bool timingEndedWell = false;
    timing.finish(timingEndedWell);
    ASSERT_TRUE(timingEndedWell);
    ASSERT_EQ(readAll(), next);
    current = next;
    std::sort(batchTimes.begin(), batchTimes.end());
    const std::chrono::microseconds batchTime = batchTimes[1];

    // The kills come after a random delay below a bound that follows the
    // machine's speed: shorter after a kill that came too late to stop any
    // write, longer after one that stopped the batch.
    double delayBoundUs = static_cast<double>(batchTime.count());
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    std::array<int, nameCount + 1> killedAfter{}; // rounds by writes answered before the kill
    int lost = 0;
    int garbage = 0;
    int freshWritesFailed = 0;
    int staged = 0; // staging files (and their locks) found just after a kill
    for (int round = 1; round <= killRounds; ++round) {
        Instance writer;
        ASSERT_TRUE(writer.started());
        const std::string probe = "top " + std::to_string(round);
        writer.send(writeRequest("Top", probe));
        if (writer.answer() != "ok")
            ++freshWritesFailed;
        else
            current[nameCount - 1] = probe;
        // A write clears what the killed writers before it left.
        EXPECT_EQ(leftBehind(), std::vector<std::string>()) << "round " << round;

        next = roundValues(killRounds + round); // never a text of the calibration
        batch.clear();
        for (std::size_t i = 0; i < nameCount; ++i)
            batch += writeRequest(names[i], next[i]);
        writer.send(batch);
        const auto delay = static_cast<std::int64_t>(fraction(random) * delayBoundUs);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        const std::vector<std::string> answers = writer.kill();
        const auto answered = static_cast<std::size_t>(
            std::count(answers.begin(), answers.end(), std::string("ok")));
        ASSERT_EQ(answered, answers.size()) << "a write failed: " << answers.back();
        ++killedAfter[answered];
        delayBoundUs = answered == nameCount ? std::max(delayBoundUs * 0.8, 100.0) : delayBoundUs * 1.05;

        const std::vector<std::string> found = readAll();
        for (std::size_t i = 0; i < nameCount; ++i) {
            const bool isOld = found[i] == current[i];
            const bool isNew = found[i] == next[i];
            if (!isOld && !isNew)
                ++garbage;
            if ((i < answered && !isNew) || (i > answered && !isOld))
                ++lost;
            EXPECT_TRUE(i < answered ? isNew : i > answered ? isOld : isOld || isNew)
                << "round " << round << ", " << answered << " writes answered: '" << names[i]
                << "' reads \"" << found[i] << "\", old \"" << current[i] << "\", new \"" << next[i]
                << '"';
        }
        current = found;
        for (const std::string &entry : leftBehind()) {
            // Nothing but a staging file that the kill cut short.
            EXPECT_TRUE(entry.starts_with(".Tarvel.conf.staging.")) << "round " << round << ": " << entry;
            ++staged;
        }
        if (HasFatalFailure() || (HasFailure() && lost + garbage > 20))
            break;
    }

    // A last write by a fresh instance, among whatever the killed ones left.
    Instance last;
    ASSERT_TRUE(last.started());
    last.send(writeRequest("Left", "after the kills"));
    EXPECT_EQ(last.answer(), "ok");
    current[nameCount - 2] = "after the kills";
    EXPECT_EQ(readAll(), current);
    EXPECT_EQ(config_.storeFolderEntries(), fileAndLock);

    std::cout << "[ kills    ] " << killRounds << " writers killed; by writes answered before the kill:";
    for (std::size_t n = 0; n <= nameCount; ++n)
        std::cout << ' ' << n << ':' << killedAfter[n];
    std::cout << "\n[ kills    ] values lost " << lost << ", unreadable or foreign " << garbage
              << ", fresh writes refused " << freshWritesFailed << ", staging files left by the kills "
              << staged << ", each removed by the next write (batch of " << nameCount << " writes: " << batchTime.count()
              << " us)" << std::endl;
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(garbage, 0);
    EXPECT_EQ(freshWritesFailed, 0);
    // Most kills must land inside the batch, or the test proves little.
    EXPECT_GT(killRounds - killedAfter[nameCount], killRounds / 2);
}

// ---- Four instances writing at once ----

constexpr int writerCount = 4;
constexpr int writesEach = 1000;
constexpr int ownNamesEach = 4;
const std::string sharedName = "Left";
const std::string timeAnswer = "time"; // the instance's clock, first and last answer

// Instance p owns four of the rates; every fifth of its writes goes to the
// shared "Left". After each write to one of its own values it reads back the
// value it wrote before that one: a write of another instance made from a
// stale copy of the file would show there as an older text. The first and
// last answers are the instance's monotonic clock, which shows whether the
// instances really wrote at the same time.
struct WriterPlan {
    std::string requests;
    std::vector<std::string> expectedAnswers; // "" where any written shared text will do
    std::map<std::string, std::string> finalValues;
    std::string lastSharedText;
};

WriterPlan planFor(int p)
{
    WriterPlan plan;
    std::map<std::string, std::string> &written = plan.finalValues;
    std::string previousName;
    plan.requests += "t\n";
    plan.expectedAnswers.push_back(timeAnswer);
    for (int i = 0; i < writesEach; ++i) {
        const std::string text = 'p' + std::to_string(p) + '-' + std::to_string(i);
        if (i % 5 == 4) {
            plan.requests += writeRequest(sharedName, text);
            plan.expectedAnswers.push_back("ok");
            plan.requests += "r\t" + sharedName + '\n';
            plan.expectedAnswers.push_back("");
            plan.lastSharedText = text;
            continue;
        }
        const std::string &name = names[static_cast<std::size_t>(p * ownNamesEach + i % ownNamesEach)];
        plan.requests += writeRequest(name, text);
        plan.expectedAnswers.push_back("ok");
        written[name] = text;
        if (!previousName.empty() && previousName != name) {
            plan.requests += "r\t" + previousName + '\n';
            plan.expectedAnswers.push_back("text:" + written[previousName]);
        }
        previousName = name;
    }
    plan.requests += "t\n";
    plan.expectedAnswers.push_back(timeAnswer);
    return plan;
}

TEST(ConcurrentWritersTest, FourInstancesWritingAThousandTimesEachLoseNothing)
{
    const TemporaryConfigFolder config(fastFolderParent());
    ASSERT_TRUE(config.isValid());
    std::vector<WriterPlan> plans;
    std::set<std::string> sharedTexts;
    for (int p = 0; p < writerCount; ++p) {
        plans.push_back(planFor(p));
        for (int i = 4; i < writesEach; i += 5)
            sharedTexts.insert("text:p" + std::to_string(p) + '-' + std::to_string(i));
    }

    std::vector<std::unique_ptr<Instance>> writers;
    for (int p = 0; p < writerCount; ++p) {
        writers.push_back(std::make_unique<Instance>());
        ASSERT_TRUE(writers.back()->started());
    }
    // All started before any is given work, so that they write at the same time.
    for (int p = 0; p < writerCount; ++p)
        writers[static_cast<std::size_t>(p)]->send(plans[static_cast<std::size_t>(p)].requests);

    int lost = 0;
    int refused = 0;
    int othersSeen = 0; // reads of the shared value that found another instance's text
    long long latestStart = std::numeric_limits<long long>::min();
    long long earliestEnd = std::numeric_limits<long long>::max();
    for (int p = 0; p < writerCount; ++p) {
        bool endedWell = false;
        const std::vector<std::string> answers = writers[static_cast<std::size_t>(p)]->finish(endedWell);
        EXPECT_TRUE(endedWell) << "instance " << p;
        const std::vector<std::string> &expected = plans[static_cast<std::size_t>(p)].expectedAnswers;
        ASSERT_EQ(answers.size(), expected.size()) << "instance " << p;
        ASSERT_TRUE(answers.front().starts_with("time:") && answers.back().starts_with("time:"))
            << "instance " << p;
        latestStart = std::max(latestStart, std::stoll(answers.front().substr(5)));
        earliestEnd = std::min(earliestEnd, std::stoll(answers.back().substr(5)));
        for (std::size_t i = 1; i + 1 < answers.size(); ++i) {
            if (expected[i] == "ok" && answers[i] != "ok")
                ++refused;
            else if (expected[i].empty() ? !sharedTexts.contains(answers[i]) : answers[i] != expected[i])
                ++lost;
            EXPECT_TRUE(expected[i].empty() ? sharedTexts.contains(answers[i]) : answers[i] == expected[i])
                << "instance " << p << ", answer " << i << ": \"" << answers[i] << '"';
            if (expected[i].empty() && !answers[i].starts_with("text:p" + std::to_string(p) + '-'))
                ++othersSeen;
            if (HasFailure() && lost + refused > 20)
                return;
        }
    }

    std::set<std::string> lastShared;
    for (const WriterPlan &plan : plans) {
        for (const auto &[name, text] : plan.finalValues)
            if (readingOf(name) != text)
                ++lost;
        lastShared.insert(plan.lastSharedText);
    }
    const std::string shared = readingOf(sharedName);
    std::cout << "[ writers  ] " << writerCount << " instances x " << writesEach << " writes: values lost "
              << lost << ", writes refused " << refused << ", shared value \"" << shared << "\", "
              << othersSeen << " reads of it just after a write found another instance's text, all four "
              << "writing together for " << (earliestEnd - latestStart) / 1000000 << " ms" << std::endl;
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(refused, 0);
    // Every instance started its writes before any had ended them.
    EXPECT_LT(latestStart, earliestEnd) << "the instances did not write at the same time";
    // The last write of all was the last one of some instance.
    EXPECT_TRUE(lastShared.contains(shared)) << shared;
    EXPECT_EQ(config.storeFolderEntries(), fileAndLock);
}

// ---- A small file system of its own ----

// A 64 KiB tmpfs mounted for the test, in a mount namespace of this process
// where the system allows one, so that nothing outside sees it and it goes
// with the process whatever happens. Needs root (CI runs as root); skipped
// otherwise.
class SmallFileSystemTest : public ::testing::Test {
protected:
    static constexpr const char *options = "size=64k,nr_inodes=64";

    void SetUp() override
    {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "mounting a small tmpfs needs root; run the tests as root to cover a full "
                            "and a read-only file system";
        }
        ASSERT_TRUE(mountPoint_.isValid());
        privateNamespace_ = unshare(CLONE_NEWNS) == 0
            && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (mount("tmpfs", path(), "tmpfs", 0, options) != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs at " << path() << ": " << std::strerror(errno);
        }
        mounted_ = true;
        config_.emplace(mountPoint_.path());
        ASSERT_TRUE(config_->isValid());
    }

    void TearDown() override
    {
        if (!mounted_)
            return;
        remount(false);
        config_.reset();
        umount2(path(), MNT_DETACH);
    }

    const char *path() const { return pathBytes_.c_str(); }

    bool remount(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", path(), "tmpfs", flags, options) == 0;
    }

    // Takes all the free space but `pages` blocks with one file.
    void leaveFreeBlocks(unsigned long pages)
    {
        const std::string filler = mountPoint_.filePath("filler");
        ::unlink(filler.c_str());
        struct statvfs fs {};
        ASSERT_EQ(statvfs(path(), &fs), 0);
        ASSERT_GE(fs.f_bavail, pages);
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(fs.f_bsize, 'f');
        for (unsigned long i = 0; i < fs.f_bavail - pages; ++i)
            ASSERT_EQ(::write(fd, block.data(), block.size()), static_cast<ssize_t>(block.size()));
        ASSERT_EQ(::close(fd), 0);
        ASSERT_EQ(statvfs(path(), &fs), 0);
        ASSERT_EQ(fs.f_bavail, pages);
    }

    // Takes every free file entry of the file system with empty files.
    int takeEveryFileEntry()
    {
        std::filesystem::create_directories(mountPoint_.filePath("entries"));
        int taken = 0;
        while (taken < 1000) {
            const std::string entry = mountPoint_.filePath("entries/" + std::to_string(taken));
            const int fd = ::open(entry.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0)
                break;
            ::close(fd);
            ++taken;
        }
        return taken;
    }

    TemporaryConfigFolder &config() { return *config_; }

    TemporaryFolder mountPoint_;
    std::string pathBytes_ = mountPoint_.path();
    bool privateNamespace_ = false;
    bool mounted_ = false;
    std::optional<TemporaryConfigFolder> config_;
};

// With less and less space taken, the write fails at each step of its way
// (the copy, the rewritten copy) until there is room for it: every refused
// write raises the store's error and leaves the file as it was.
TEST_F(SmallFileSystemTest, FullFileSystemLeavesTheOldFileWhole)
{
    const std::vector<std::string> before = roundValues(1);
    writeAll(before);
    const std::string oldFile = config().settingsFileContents();
    const std::string name = names[0];
    for (const std::string &text : {std::string("19.6"), std::string(6000, '7')}) {
        int refused = 0;
        std::optional<unsigned long> roomFoundAt;
        for (unsigned long pages = 0; pages <= 6 && !roomFoundAt; ++pages) {
            leaveFreeBlocks(pages);
            if (HasFatalFailure())
                return;
            try {
                SettingsStore().writeString(name, text);
                roomFoundAt = pages;
            } catch (const SettingsError &e) {
                ++refused;
                EXPECT_EQ(std::string("error:") + e.what(), writeErrorText(name)) << pages << " blocks free";
                EXPECT_EQ(config().settingsFileContents(), oldFile) << pages << " blocks free";
                EXPECT_EQ(readAll(), before) << pages << " blocks free";
                EXPECT_EQ(config().storeFolderEntries(), fileAndLock) << pages << " blocks free";
            }
        }
        std::cout << "[ full     ] a " << text.size() << "-character text: " << refused
                  << " writes refused, then written with " << (roomFoundAt ? *roomFoundAt : 0)
                  << " blocks free" << std::endl;
        EXPECT_GE(refused, 1) << "the file system was never full enough to refuse the write";
        ASSERT_TRUE(roomFoundAt.has_value()) << "the write never succeeded";
        std::vector<std::string> after = before;
        after[0] = text;
        EXPECT_EQ(readAll(), after);
        // The next text starts from the file as it was.
        ::unlink(mountPoint_.filePath("filler").c_str());
        writeAll(before);
        ASSERT_EQ(config().settingsFileContents(), oldFile);
    }
}

// No file can be created: not even the copy that the write starts from.
TEST_F(SmallFileSystemTest, NoFreeFileEntryLeavesTheOldFileWhole)
{
    const std::vector<std::string> before = roundValues(2);
    writeAll(before);
    const std::string oldFile = config().settingsFileContents();
    EXPECT_GT(takeEveryFileEntry(), 0);

    try {
        SettingsStore().writeString(names[3], "5.5");
        ADD_FAILURE() << "the write succeeded on a file system with no free file entry";
    } catch (const SettingsError &e) {
        EXPECT_EQ(std::string("error:") + e.what(), keyCreationErrorText);
    }
    EXPECT_EQ(config().settingsFileContents(), oldFile);
    EXPECT_EQ(readAll(), before);
    EXPECT_EQ(config().storeFolderEntries(), fileAndLock);

    std::filesystem::remove_all(mountPoint_.filePath("entries"));
    SettingsStore().writeString(names[3], "5.5");
    EXPECT_EQ(readingOf(names[3]), "5.5");
}

// A file system mounted read-only refuses even root: with the lock file left
// by an earlier write, and without it.
TEST_F(SmallFileSystemTest, ReadOnlyFileSystemLeavesTheOldFileWhole)
{
    const std::vector<std::string> before = roundValues(3);
    for (const bool withLockFile : {true, false}) {
        writeAll(before);
        if (!withLockFile) {
            ASSERT_EQ(::unlink(config().lockFile().c_str()), 0);
        }
        const std::vector<std::string> entries = config().storeFolderEntries();
        const std::string oldFile = config().settingsFileContents();
        ASSERT_TRUE(remount(true)) << std::strerror(errno);

        // The first call that fails names its file: the lock file that cannot
        // be made, or the settings file that cannot be replaced.
        const std::string failing = withLockFile ? config().settingsFile() : config().lockFile();
        for (const std::string &name : {names[0], names[20]}) {
            try {
                SettingsStore().writeString(name, "12");
                ADD_FAILURE() << "the write succeeded on a read-only file system";
            } catch (const SettingsError &e) {
                EXPECT_EQ(std::string("error:") + e.what(), keyCreationErrorText) << name;
                EXPECT_EQ(e.file(), failing) << name;
                EXPECT_EQ(e.reason(), systemReason(EROFS)) << name;
            }
        }
        EXPECT_EQ(readAll(), before);
        EXPECT_EQ(config().settingsFileContents(), oldFile);
        EXPECT_EQ(config().storeFolderEntries(), entries);

        ASSERT_TRUE(remount(false)) << std::strerror(errno);
        SettingsStore().writeString(names[20], "12");
        EXPECT_EQ(readingOf(names[20]), "12");
    }
}

} // namespace
} // namespace tarvel
