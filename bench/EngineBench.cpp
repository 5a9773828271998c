// A whole recalculation (parse, both scales with all their texts, the VAT),
// and parseAmount and MoneyText alone.
#include "FreshWindow.h"
#include "MoneyText.h"
#include "ParseAmount.h"
#include "RateSet.h"
#include "Recalculation.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> typicalAmounts = {"100000", "7000.01", "250000.5", "1234567.89", "60000",
                                                 "19800", "31900000", "845.2", "9900000", "53.805"};

void BM_Recalculation(benchmark::State &state)
{
    // Each iteration is a keystroke into a window showing another amount, so
    // the VAT base changes and the VAT runs twice, as when typing.
    const tarvel::RateSet rates;
    tarvel::FreshWindow window("", 0, 0);
    std::size_t i = 0;
    for (auto _ : state) {
        window.setAmountText(typicalAmounts[i++ % typicalAmounts.size()]);
        tarvel::recalculate(window, rates);
        benchmark::DoNotOptimize(window.slotText(tarvel::Slot::Panel13));
    }
}
BENCHMARK(BM_Recalculation);

void BM_ParseAmount(benchmark::State &state)
{
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvel::parseAmount(typicalAmounts[i++ % typicalAmounts.size()]));
}
BENCHMARK(BM_ParseAmount);

void BM_MoneyText(benchmark::State &state)
{
    std::vector<tarvel::Extended> values;
    for (const std::string &amount : typicalAmounts)
        values.push_back(tarvel::parseAmount(amount).toExtended());
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvel::MoneyText(values[i++ % values.size()]));
}
BENCHMARK(BM_MoneyText);

// A long pasted text (digits that never overflow the accumulator) is read in
// time linear in its length.
void BM_ParseLongPaste(benchmark::State &state)
{
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)), '0') + "12.5x";
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvel::parseAmount(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLongPaste)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
