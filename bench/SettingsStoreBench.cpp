// Cost of one settings-store operation on a file that holds the twenty-one
// values, in a temporary config folder (never the user's own settings).

#include "RateSet.h"
#include "SettingsStore.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using tarvel::SettingsStore;

const std::string feeRateName = "Taux Emolument n\xC2\xB0" "3";

// One temporary config folder for the whole run, with the twenty-one values.
class StoreFolder {
public:
    StoreFolder()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
        SettingsStore store;
        for (const tarvel::RateSlot &slot : tarvel::rateOrder)
            store.writeString(slot.storedName, "    20.60");
        store.writeInteger(tarvel::leftValueName, 300);
        store.writeInteger(tarvel::topValueName, 200);
    }

    static StoreFolder &instance()
    {
        static StoreFolder folder;
        return folder;
    }

    std::string file() const { return SettingsStore().location(); }

private:
    QTemporaryDir dir_;
};

void BM_ReadString(benchmark::State &state)
{
    StoreFolder::instance();
    const SettingsStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.readString(feeRateName, "0"));
}
BENCHMARK(BM_ReadString);

void BM_ReadInteger(benchmark::State &state)
{
    StoreFolder::instance();
    const SettingsStore store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.readInteger(tarvel::leftValueName, 0));
}
BENCHMARK(BM_ReadInteger);

// A read just after another instance changed the file: QSettings parses it again.
void BM_ReadStringAfterChange(benchmark::State &state)
{
    const QString file = QString::fromStdString(StoreFolder::instance().file());
    const SettingsStore store;
    QDateTime stamp = QDateTime::currentDateTime();
    for (auto _ : state) {
        state.PauseTiming();
        stamp = stamp.addMSecs(1);
        QFile touched(file);
        if (touched.open(QIODevice::ReadOnly))
            touched.setFileTime(stamp, QFileDevice::FileModificationTime);
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.readString(feeRateName, "0"));
    }
}
BENCHMARK(BM_ReadStringAfterChange);

void BM_WriteString(benchmark::State &state)
{
    StoreFolder::instance();
    SettingsStore store;
    const std::string texts[2] = {"    19.60", "    20.60"};
    int i = 0;
    for (auto _ : state)
        store.writeString(feeRateName, texts[i++ & 1]);
}
BENCHMARK(BM_WriteString)->Unit(benchmark::kMicrosecond);

void BM_WriteInteger(benchmark::State &state)
{
    StoreFolder::instance();
    SettingsStore store;
    std::int32_t left = 300;
    for (auto _ : state)
        store.writeInteger(tarvel::leftValueName, left++ & 0x1FF);
}
BENCHMARK(BM_WriteInteger)->Unit(benchmark::kMicrosecond);

// What an instance costs: the store object itself holds nothing but the path.
void BM_CreateStore(benchmark::State &state)
{
    StoreFolder::instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_unique<SettingsStore>());
}
BENCHMARK(BM_CreateStore);

} // namespace

BENCHMARK_MAIN();
