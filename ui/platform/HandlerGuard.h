#pragma once

#include <functional>

class QWidget;

namespace tarvel {

// Runs a handler that Qt called, catching whatever it throws: the engine's
// and the store's errors are reported once through reportError, after the
// handler's frames are gone. No exception may cross Qt's own frames, so every
// slot, action and timer handler of the program goes through here. A handler
// that changes another edit's text calls that edit's handler directly (with
// the edit's signal blocked), so an error ends the outermost handler too.
void runGuarded(QWidget *parent, const std::function<void()> &handler);

// A slot that runs one of window's handlers through runGuarded.
template <typename Window>
auto guardedSlot(Window *window, void (Window::*handler)())
{
    return [window, handler] { runGuarded(window, [window, handler] { (window->*handler)(); }); };
}

} // namespace tarvel
