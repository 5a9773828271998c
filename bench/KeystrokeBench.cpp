// Time from a key press in Saisie to the end of the recalculation with every
// panel written and the window repainted, over a thousand typed keys.
// Run on the platform to measure: QT_QPA_PLATFORM=offscreen, or xcb under
// xvfb-run. Prints the median, the 90th percentile and the mean.

#include "BenchWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

// Typing an amount of seven figures, then erasing it: every key changes the
// amount, none reaches the fee notice.
std::vector<Qt::Key> typedKeys(int count)
{
    const Qt::Key figures[] = {Qt::Key_9, Qt::Key_8, Qt::Key_7, Qt::Key_6, Qt::Key_5, Qt::Key_4, Qt::Key_3};
    std::vector<Qt::Key> keys;
    while (static_cast<int>(keys.size()) < count) {
        for (Qt::Key figure : figures)
            keys.push_back(figure);
        for (std::size_t i = 0; i < std::size(figures); ++i)
            keys.push_back(Qt::Key_Backspace);
    }
    keys.resize(static_cast<std::size_t>(count));
    return keys;
}

} // namespace

int main(int argc, char *argv[])
{
    const tarvel::bench::ThrowAwaySettings settings;
    QApplication application(argc, argv);
    tarvel::bench::BenchWindow window;
    if (!window.show())
        return 1;
    QLineEdit *saisie = window.saisie();
    const tarvel::bench::PaintCounter &painted = window.res1Paints();

    constexpr int keyCount = 1000;
    const std::vector<Qt::Key> keys = typedKeys(keyCount);
    std::vector<double> micros;
    micros.reserve(keys.size());
    int unpainted = 0;
    for (Qt::Key key : keys) {
        const int paintsBefore = painted.paints;
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(saisie, key);
        QCoreApplication::processEvents(); // the repaint that the panels asked for
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (painted.paints == paintsBefore)
            ++unpainted;
    }

    std::vector<double> sorted = micros;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const double p90 = sorted[sorted.size() * 9 / 10];
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
    std::printf("platform %s: %d keys, median %.3f ms, 90%% %.3f ms, mean %.3f ms, keys without repaint %d\n",
                qPrintable(QGuiApplication::platformName()), keyCount, median / 1000, p90 / 1000, mean / 1000,
                unpainted);
    return unpainted == 0 ? 0 : 2;
}
