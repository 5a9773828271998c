/*
 * Gives a program window its title-bar buttons, its font and the no-resizing hint in one call.
 */
#include "FixedWindow.h"

#include "ControlLook.h"
#include "WindowManagerHints.h"

#include <QWidget>

namespace tarvel {

void setUpFixedWindow(QWidget &window, TitleButtons buttons)
{
    // The explicit hints keep window managers from offering maximise.
    Qt::WindowFlags flags = window.windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons == TitleButtons::MinimiseAndClose)
        flags |= Qt::WindowMinimizeButtonHint;
    // The window's own type is kept in the flags because setWindowFlags replaces them all.
    window.setWindowFlags(flags);
    window.setFont(look::windowFont());
    offerNoResizingWhenShown(window);
}

} // namespace tarvel
