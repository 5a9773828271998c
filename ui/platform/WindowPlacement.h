#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <cstdint>

class QScreen;
class QWidget;

namespace tarvel {

// The screen a window opens on: that of the window it belongs to (the one
// that opened it), else the primary screen; null when there is no screen.
const QScreen *screenOf(const QWidget &window);

// Centres the window on its screen when it is first shown, at the size it is
// shown with: also when it takes that size while being shown (a message box
// lays itself out then), and once more when it is first activated, should
// the window manager's frame have turned out to differ from the one it was
// centred with, unless it has been moved since it was shown. A window moved
// before it is first shown stays where it was put; later shows (a restore
// from the task bar) leave it where the user left it.
void centreWhenShown(QWidget &window);

// Whether a window of `size` whose frame's top-left corner is at
// (left, top) shows at least one pixel on one of `screens`. Computed in 64
// bits, so that any pair of 32-bit coordinates is answered and none wraps:
// at (2147483647, -2147483648) a window reaches nothing.
bool reachesAnyScreen(std::int64_t left, std::int64_t top, QSize size, const QList<QRect> &screens);
// The same on the desktop's screens.
bool reachesAnyScreen(std::int64_t left, std::int64_t top, QSize size);

} // namespace tarvel
