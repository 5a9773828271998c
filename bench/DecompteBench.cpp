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

namespace {

// The longest page: every fee bracket used, and the notice.
tarvel::Decompte longestDecompte()
{
    const tarvel::RateSet rates;
    const tarvel::DecompteWindow shown{"31900000", 0, 0, {}, {}};
    return tarvel::buildDecompte(shown, rates, tarvel::decompteStamp(rates, "18/03/1998 14:05:22"));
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

void printDialogOpenAndClose(benchmark::State &state)
{
    QWidget window;
    for (auto _ : state) {
        // Runs inside the dialog's own event loop, once it is shown.
        QTimer::singleShot(0, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        const bool printed = tarvel::printService().print(&window, QStringLiteral("décompte"),
                                                          [](QPagedPaintDevice &) {});
        benchmark::DoNotOptimize(printed);
    }
}
BENCHMARK(printDialogOpenAndClose)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QElapsedTimer clock;
    clock.start();
    tarvel::printService();
    std::printf("print module loaded in %.2f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
