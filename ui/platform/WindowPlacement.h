#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace tarvel {

// The top-left corner that centres a window of this size on the primary
// screen's work area (the origin when there is no screen).
QPoint centredOnScreen(QSize windowSize);

// Moves the window's frame to the centre of the screen's work area; leaves
// it where it is when there is no screen.
void centreOnScreen(QWidget &window, const QScreen *screen);

// Whether any part of this window rectangle lies on a screen. A saved
// position that would put the window wholly off every screen (one since
// unplugged, say) cannot be reached by the user.
bool reachesAnyScreen(const QRect &window);

} // namespace tarvel
