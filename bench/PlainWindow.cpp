// The yardstick of the start-up benchmark: a plain Qt window of the same size
// and widget tree as the main window, with no logic behind it (no settings,
// no engine, no handlers).

#include "FixedWindow.h"
#include "FontSubstitutes.h"
#include "MainMenu.h"
#include "MainWindowLayout.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    tarvel::installFontSubstitutes();
    QMainWindow window;
    tarvel::setUpFixedWindow(window, tarvel::TitleButtons::MinimiseAndClose);
    auto *client = new QWidget(&window);
    const tarvel::MainWindowControls controls = tarvel::buildMainWindowControls(client);
    controls.PageControl->setCurrentIndex(0); // the page the program opens on
    window.setCentralWidget(client);
    tarvel::buildMainMenu(window.menuBar());
    window.setFixedSize(430, 317 + window.menuBar()->sizeHint().height());
    window.setWindowTitle(QStringLiteral("Tarvel v1.2a"));
    window.show();
    return QApplication::exec();
}
