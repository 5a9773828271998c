#pragma once

class QWidget;

namespace tarvel {

// From now on, each time the window is shown, tells the window manager that
// it offers neither resizing nor maximising, whatever buttons its title bar
// has. Qt already gives a fixed-size window equal least and greatest sizes,
// but on X11 its Motif hints offer resizing to every decorated window and
// maximising to some, and window managers that read them (most do) offer
// both in the window's menu and frame. There the hints are rewritten after
// Qt's own; elsewhere the size and the window flags say it all.
void offerNoResizingWhenShown(QWidget &window);

} // namespace tarvel
