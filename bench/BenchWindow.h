#pragma once

// The main window as the window benchmarks drive it: its settings in a
// throw-away folder (never the user's own), shown, with the paints of Res1
// counted and the first one after arming timed.

#include "Fmere.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTemporaryDir>

class QEvent;
class QLineEdit;

namespace tarvel::bench {

// Made before the QApplication, so that every settings path points into it.
class ThrowAwaySettings {
public:
    ThrowAwaySettings();

private:
    QTemporaryDir folder_;
};

// Counts the paint events of one widget; times the first one after `clock`
// is set and firstPaintNs reset to -1.
class PaintCounter : public QObject {
public:
    int paints = 0;
    const QElapsedTimer *clock = nullptr;
    qint64 firstPaintNs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

class BenchWindow {
public:
    BenchWindow();

    // Shown and exposed, focus in Saisie; false if the platform never exposed it.
    bool show();

    QLineEdit *saisie() const { return saisie_; }
    PaintCounter &res1Paints() { return res1Paints_; }

private:
    static bool substituteFonts(); // before the window takes its fonts

    bool fontsSubstituted_ = substituteFonts();
    TMere window_;
    QLineEdit *saisie_ = nullptr;
    PaintCounter res1Paints_;
};

} // namespace tarvel::bench
