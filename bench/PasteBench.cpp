// A paste of 10 KB, 100 KB and 1 MB into Saisie: the time from the paste to
// the recalculated and repainted window, and the longest time the event loop
// was kept from running meanwhile (what a user would feel as a frozen window).
//
// The paste is posted to Saisie as Ctrl+V and the event loop runs with a 1 ms
// heartbeat timer; the longest gap between two heartbeats is the block. Two
// texts: blanks before a figure (the amount is read to its end) and a figure
// followed by words (it is read up to the words). Saisie keeps the whole of
// either, whatever its length.
//
// Run on the platform to measure: QT_QPA_PLATFORM=offscreen, or xcb under
// xvfb-run. Prints one line per case: the median time to the repaint and the
// worst block of the repeats.

#include "BenchWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Timing {
    double shownMs = 0;   // post of the paste -> first repaint of Res1 after it (-1: none)
    double blockedMs = 0; // longest gap between two heartbeats meanwhile
    qsizetype held = 0;   // characters that Saisie holds afterwards
    bool boxShown = false; // a notice or an error report came up (and was closed)
};

// Blanks, then "250000": the amount is read to the end of the text. (A
// figure of more than some 4900 digits is too large for the arithmetic and
// reports an overflow instead.)
QString blanksThenFigure(qsizetype size)
{
    return QString(size - 6, u' ') + QStringLiteral("250000");
}

// "250000 " and words: the amount ends at the first blank.
QString figureThenWords(qsizetype size)
{
    QString text = QStringLiteral("250000 ");
    const QString words = QStringLiteral("francs de droit proportionnel et d'emoluments ");
    while (text.size() < size)
        text += words;
    text.truncate(size);
    return text;
}

void postKey(QWidget *to, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, modifiers));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

// Posts one key to Saisie and runs the event loop until Res1 has been
// repainted and the loop has turned a few more times.
Timing runKey(QLineEdit *saisie, tarvel::bench::PaintCounter &res1, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Timing timing;
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    qint64 lastBeatNs = 0;
    int beatsAfterPaint = 0;
    int beats = 0;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        timing.blockedMs = std::max(timing.blockedMs, static_cast<double>(now - lastBeatNs) / 1e6);
        lastBeatNs = now;
        if (QWidget *box = QApplication::activeModalWidget()) { // not expected: say so, go on
            timing.boxShown = true;
            box->close();
        }
        ++beats;
        if ((res1.firstPaintNs >= 0 || timing.boxShown) && ++beatsAfterPaint >= 3)
            loop.quit();
        if (beats >= 100 && res1.firstPaintNs < 0)
            loop.quit(); // Res1 unchanged: nothing to repaint (not expected)
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);

    res1.clock = &clock;
    res1.firstPaintNs = -1;
    clock.start();
    postKey(saisie, key, modifiers);
    heartbeat.start(1);
    giveUp.start(120000);
    loop.exec();
    res1.clock = nullptr;
    timing.shownMs = res1.firstPaintNs < 0 ? -1 : static_cast<double>(res1.firstPaintNs) / 1e6;
    timing.held = saisie->text().size();
    return timing;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
    tarvel::bench::PaintCounter &painted = window.res1Paints();

    struct Text {
        const char *name;
        QString (*make)(qsizetype);
    };
    const Text texts[] = {{"blanks then figure", blanksThenFigure}, {"figure then words", figureThenWords}};
    const qsizetype sizes[] = {10 * 1024, 100 * 1024, 1024 * 1024};

    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("%-18s %-9s %8s %14s %16s %12s\n", "text", "size", "held", "shown ms (med)", "blocked ms (max)",
                "us per KB");
    std::fflush(stdout);
    for (const Text &text : texts) {
        for (const qsizetype size : sizes) {
            const QString pasted = text.make(size); // prepared outside the timing
            const int repeats = size >= 1024 * 1024 ? 3 : 7;
            std::vector<double> shown;
            double blocked = 0;
            qsizetype held = 0;
            int boxes = 0;
            for (int r = 0; r < repeats; ++r) {
                saisie->clear(); // an empty amount first, recalculated and painted
                QCoreApplication::processEvents();
                QGuiApplication::clipboard()->setText(pasted);
                const Timing t = runKey(saisie, painted, Qt::Key_V, Qt::ControlModifier);
                shown.push_back(t.shownMs);
                blocked = std::max(blocked, t.blockedMs);
                held = t.held;
                boxes += t.boxShown ? 1 : 0;
            }
            const double medianMs = median(shown);
            std::printf("%-18s %6lld KB %8lld %14.2f %16.2f %12.2f%s\n", text.name, static_cast<long long>(size / 1024),
                        static_cast<long long>(held), medianMs, blocked,
                        medianMs * 1000.0 / (static_cast<double>(held) / 1024.0),
                        medianMs < 0 ? "  (Res1 unchanged)" : boxes > 0 ? "  (a box came up)" : "");
            std::fflush(stdout);
        }
    }
    return 0;
}
