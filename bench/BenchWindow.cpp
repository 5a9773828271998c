#include "BenchWindow.h"

#include "DecompteOutput.h"
#include "FontSubstitutes.h"
#include "PrintModuleLoader.h"
#include "SettingsStore.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace tarvel::bench {

ThrowAwaySettings::ThrowAwaySettings()
{
    qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
}

bool PaintCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        ++paints;
        if (clock && firstPaintNs < 0)
            firstPaintNs = clock->nsecsElapsed();
    }
    return false;
}

bool BenchWindow::substituteFonts()
{
    installFontSubstitutes();
    return true;
}

// The program's services: the current user's store, which ThrowAwaySettings
// has pointed elsewhere, the print module beside the benchmark as beside the
// program, the save dialog.
BenchWindow::BenchWindow()
    : window_({[] { return std::make_unique<SettingsStore>(); }, printModuleIn(installedPrintModuleFolder()),
               askForPdfFile})
{
    saisie_ = window_.findChild<QLineEdit *>(QStringLiteral("Saisie"));
    window_.findChild<QLabel *>(QStringLiteral("Res1"))->installEventFilter(&res1Paints_);
}

bool BenchWindow::show()
{
    window_.show();
    if (!QTest::qWaitForWindowExposed(&window_))
        return false;
    saisie_->setFocus();
    return true;
}

} // namespace tarvel::bench
