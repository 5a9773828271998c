#pragma once

class QWidget;

namespace tarvel {

enum class TitleButtons { Close, MinimiseAndClose };

// Sets up a window of the program as all of them are: a title bar with the
// system menu and the given buttons, never a maximise button; the window
// font ("MS Sans Serif", 11 pixels); and, whenever it is shown, the window
// manager told that it offers neither resizing nor maximising. Its size is
// fixed by whoever lays it out (setFixedSize).
void setUpFixedWindow(QWidget &window, TitleButtons buttons);

} // namespace tarvel
