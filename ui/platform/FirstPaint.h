#pragma once

#include <functional>

class QWidget;

namespace tarvel {

// Runs `work` once, in the event loop's next turn after `window` has first
// painted itself: what start-up needs but the first sight of the window does
// not (the icon looked up in the desktop's theme, say) waits until the window
// is on the screen. Runs nothing if the window is never painted.
void whenFirstPainted(QWidget &window, std::function<void()> work);

} // namespace tarvel
