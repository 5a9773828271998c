// The décompte's outputs, timed: its page written to a PDF file, and the
// platform's print dialog opened and closed at once (the print module is
// loaded before, its load timed on its own). Run on the platform to measure:
//
//   QT_QPA_PLATFORM=offscreen bench/decompte_bench --benchmark_repetitions=9
//       --benchmark_report_aggregates_only=true       (one command line)

#include "Decompte.h"
#include "DecompteOutput.h"
#include "DecompteStamp.h"
#include "PrintModuleLoader.h"
#include "PrintService.h"
#include "RateSet.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// The longest page: every fee bracket used, and the notice.
tarvel::Decompte longestDecompte()
{
    const tarvel::RateSet rates;
    const tarvel::DecompteWindow shown{"31900000", 0, 0, {}, {}};
    return tarvel::buildDecompte(shown, rates, tarvel::decompteStamp(rates, "18/03/1998 14:05:22", "18/03/1998"));
}

void decompteToPdf(benchmark::State &state)
{
    QTemporaryDir folder;
    const tarvel::Decompte d = longestDecompte();
    const QString fileName = folder.filePath(QStringLiteral("decompte.pdf"));
    for (auto _ : state)
        tarvel::writeDecomptePdf(d, fileName);
}
BENCHMARK(decompteToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// A typed amount of state.range(0) characters, with an office's heading and
// a client: the page shrinks the long text until everything fits the sheet.
void decompteToPdfOfALongTypedAmount(benchmark::State &state)
{
    QTemporaryDir folder;
    const tarvel::RateSet rates;
    const tarvel::DecompteWindow shown{"7," + std::string(static_cast<std::size_t>(state.range(0)) - 2, '5'), 0, 0,
                                       {}, {}};
    tarvel::Decompte d =
        tarvel::buildDecompte(shown, rates, tarvel::decompteStamp(rates, "18/03/1998 14:05:22", "18/03/1998"));
    d.heading.name = "Étude de Maître Anne Durand";
    d.heading.address = {"Notaire", "12, rue des Lilas", "", "75011 Paris"};
    d.client = {"M. et Mme Martin", "2024/0042"};
    const QString fileName = folder.filePath(QStringLiteral("decompte.pdf"));
    for (auto _ : state)
        tarvel::writeDecomptePdf(d, fileName);
}
BENCHMARK(decompteToPdfOfALongTypedAmount)->Arg(121)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void printDialogOpenAndClose(benchmark::State &state, tarvel::PrintService &service)
{
    QWidget window;
    for (auto _ : state) {
        // Runs inside the dialog's own event loop, once it is shown.
        QTimer::singleShot(0, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        const bool printed = service.print(&window, QStringLiteral("décompte"), [](QPagedPaintDevice &) {});
        benchmark::DoNotOptimize(printed);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The module where the program finds it: the build folder's bench/ is
    // laid out as its app/.
    const tarvel::PrintServiceSource printModule = tarvel::printModuleIn(tarvel::installedPrintModuleFolder());
    QElapsedTimer clock;
    clock.start();
    tarvel::PrintService &service = printModule();
    std::printf("print module loaded in %.2f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    benchmark::RegisterBenchmark("printDialogOpenAndClose",
                                 [&service](benchmark::State &state) { printDialogOpenAndClose(state, service); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
