#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tarvel {

QPoint centredOnScreen(QSize windowSize)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    QRect window(QPoint(), windowSize);
    window.moveCenter(screen->availableGeometry().center());
    return window.topLeft();
}

void centreOnScreen(QWidget &window, const QScreen *screen)
{
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

bool reachesAnyScreen(const QRect &window)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        if (screen->geometry().intersects(window))
            return true;
    }
    return false;
}

} // namespace tarvel
