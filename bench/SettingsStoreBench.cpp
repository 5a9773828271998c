// Cost of the settings-store operations, in a temporary config folder (never
// the user's own settings), on two files:
//   - the file that the store writes: the twenty-one values, under 1 KB;
//   - a 10 MB file: the same values first, then 10 MB of other names and
//     sections that a user or another program left there.
// Start-up reads "Left", "Top" and the nineteen rates (21 reads); quitting
// writes "Left" and "Top".

#include "RateSet.h"
#include "SettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tarvel::SettingsStore;

const std::string feeRateName = "Taux Emolument n\xC2\xB0" "3";

std::vector<std::string> startupNames()
{
    std::vector<std::string> names = {std::string(tarvel::leftValueName),
                                      std::string(tarvel::topValueName)};
    for (const tarvel::RateSlot &slot : tarvel::rateOrder)
        names.emplace_back(slot.storedName);
    return names;
}

// A config folder of its own for each file, chosen by XDG_CONFIG_HOME before
// each benchmark; removed at the end of the run.
class StoreFolder {
public:
    explicit StoreFolder(std::size_t otherBytes)
    {
        std::string pattern = (fs::temp_directory_path() / "tarvel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        root_ = pattern;
        use();
        SettingsStore store;
        for (const tarvel::RateSlot &slot : tarvel::rateOrder)
            store.writeString(slot.storedName, "    20.60");
        store.writeInteger(tarvel::leftValueName, 300);
        store.writeInteger(tarvel::topValueName, 200);
        if (otherBytes > 0)
            appendOtherSections(store.location(), otherBytes);
    }
    ~StoreFolder()
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    StoreFolder(const StoreFolder &) = delete;
    StoreFolder &operator=(const StoreFolder &) = delete;

    void use() const { ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1); }

    static StoreFolder &small()
    {
        static StoreFolder folder(0);
        folder.use();
        return folder;
    }

    static StoreFolder &large()
    {
        static StoreFolder folder(10 << 20);
        folder.use();
        return folder;
    }

private:
    // Half of it as names unknown to Tarvel among its own values (under
    // "[General]"), half as sections of their own.
    static void appendOtherSections(const std::string &file, std::size_t bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::app);
        std::size_t written = 0;
        for (int section = 0; written < bytes; ++section) {
            if (written >= bytes / 2) {
                const std::string header = "\n[Section " + std::to_string(section) + "]\n";
                out << header;
                written += header.size();
            }
            for (int key = 0; key < 1000 && written < bytes; ++key) {
                const std::string line = "Key " + std::to_string(section) + "." + std::to_string(key)
                    + "=some text of another program, " + std::to_string(key) + "\n";
                out << line;
                written += line.size();
            }
        }
    }

    fs::path root_;
};

void BM_ReadString(benchmark::State &state)
{
    StoreFolder::small();
    const SettingsStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.readString(feeRateName, "0"));
}
BENCHMARK(BM_ReadString);

void BM_ReadInteger(benchmark::State &state)
{
    StoreFolder::small();
    const SettingsStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.readInteger(tarvel::leftValueName, 0));
}
BENCHMARK(BM_ReadInteger);

// The 21 reads of start-up, each round from a new store; where `touchFirst`,
// after the file's time has changed (outside the timing), as a new process
// would find a file that another program has just written: nothing that an
// earlier read kept can serve them.
void startupReads(benchmark::State &state, bool touchFirst = false)
{
    const std::string file = SettingsStore().location();
    const std::vector<std::string> names = startupNames();
    std::int64_t stamp = 1000000000;
    for (auto _ : state) {
        if (touchFirst) {
            state.PauseTiming();
            const timespec when{stamp++, 0};
            const timespec times[2] = {when, when};
            ::utimensat(AT_FDCWD, file.c_str(), times, 0);
            state.ResumeTiming();
        }
        const SettingsStore store;
        for (const std::string &name : names)
            benchmark::DoNotOptimize(store.readString(name, "0"));
    }
}

void BM_StartupReads(benchmark::State &state)
{
    StoreFolder::small();
    startupReads(state);
}
BENCHMARK(BM_StartupReads)->Unit(benchmark::kMicrosecond);

void BM_StartupReads10MB(benchmark::State &state)
{
    StoreFolder::large();
    startupReads(state);
}
BENCHMARK(BM_StartupReads10MB)->Unit(benchmark::kMillisecond);

void BM_StartupReads10MBAfterChange(benchmark::State &state)
{
    StoreFolder::large();
    startupReads(state, true);
}
BENCHMARK(BM_StartupReads10MBAfterChange)->Unit(benchmark::kMillisecond);

void writes(benchmark::State &state)
{
    SettingsStore store;
    const std::string texts[2] = {"    19.60", "    20.60"};
    int i = 0;
    for (auto _ : state)
        store.writeString(feeRateName, texts[i++ & 1]);
}

void BM_WriteString(benchmark::State &state)
{
    StoreFolder::small();
    writes(state);
}
BENCHMARK(BM_WriteString)->Unit(benchmark::kMicrosecond);

void BM_WriteString10MB(benchmark::State &state)
{
    StoreFolder::large();
    writes(state);
}
BENCHMARK(BM_WriteString10MB)->Unit(benchmark::kMillisecond);

void BM_WriteInteger(benchmark::State &state)
{
    StoreFolder::small();
    SettingsStore store;
    std::int32_t left = 300;
    for (auto _ : state)
        store.writeInteger(tarvel::leftValueName, left++ & 0x1FF);
}
BENCHMARK(BM_WriteInteger)->Unit(benchmark::kMicrosecond);

// What an instance costs: the store object itself holds nothing but the path.
void BM_CreateStore(benchmark::State &state)
{
    StoreFolder::small();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_unique<SettingsStore>());
}
BENCHMARK(BM_CreateStore);

} // namespace

BENCHMARK_MAIN();
