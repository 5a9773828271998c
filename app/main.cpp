#include "ApplicationIcon.h"
#include "ApplicationId.h"
#include "DecompteOutput.h"
#include "FirstPaint.h"
#include "FocusFrameStyle.h"
#include "FontSubstitutes.h"
#include "Fmere.h"
#include "PrintModuleLoader.h"
#include "ProgramConstants.h"
#include "QtTranslation.h"
#include "SettingsStore.h"
#include "TextConversion.h"

#include <QApplication>

#include <memory>

// The application title ("Calcul de Droit proportionnel et des Emoluments")
// is the caption of the program's message boxes, which take it from
// ProgramConstants. It is not made Qt's application display name: Qt would
// append that to the main window's caption on X11 ("Tarvel v1.2a — Calcul
// de ..."), and the caption must read Tarvel v1.2a.
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    tarvel::installQtTranslation(); // without it, Qt's dialogs speak English
    QApplication::setApplicationName(tarvel::toQString(tarvel::program::productName));
    // The installed desktop entry and icon go by the application id.
    const QString applicationId = tarvel::toQString(tarvel::program::applicationId);
    QGuiApplication::setDesktopFileName(applicationId);
    tarvel::installFontSubstitutes(); // before the first widget
    tarvel::installFocusFrameStyle();
    TMere mere({
        .makeStore = [] { return std::make_unique<tarvel::SettingsStore>(); }, // the current user's store
        .printService = tarvel::printModuleIn(tarvel::installedPrintModuleFolder()),
        .choosePdfFile = tarvel::askForPdfFile, // the platform's save dialog
    });
    // Looking the icon up in the desktop's theme and decoding the built-in one
    // (used where none is installed, as in a build tree) took a tenth of the
    // processor time to the first paint: the window shows first.
    tarvel::whenFirstPainted(mere, [applicationId] {
        QApplication::setWindowIcon(QIcon::fromTheme(applicationId, tarvel::applicationIcon()));
    });
    mere.show();
    return QApplication::exec();
}
