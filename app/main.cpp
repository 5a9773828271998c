#include "ApplicationIcon.h"
#include "ApplicationId.h"
#include "FocusFrameStyle.h"
#include "FontSubstitutes.h"
#include "Fmere.h"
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
    // The installed desktop entry and icon go by the application id; where no
    // such icon is installed (a build tree), the built-in one shows.
    const QString applicationId = tarvel::toQString(tarvel::program::applicationId);
    QGuiApplication::setDesktopFileName(applicationId);
    QApplication::setWindowIcon(QIcon::fromTheme(applicationId, tarvel::applicationIcon()));
    tarvel::installFontSubstitutes(); // before the first widget
    tarvel::installFocusFrameStyle();
    TMere mere([] { return std::make_unique<tarvel::SettingsStore>(); }); // the current user's store
    mere.show();
    return QApplication::exec();
}
