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

// Whether a modal window blocks `widget`'s window: a box or a dialog is open
// that neither is that window nor was opened from it (nor, for a window-modal
// one, belongs to another window). Qt keeps the mouse and the keyboard from a
// blocked window, but not a screen reader's actions ("Press" on a button, a
// menu item, a page tab): no handler of a blocked window runs either.
bool blockedByModalWindow(const QWidget &widget);

// A slot that runs `handler` as it is, unless a modal window blocks `window`.
template <typename Handler>
auto unblockedSlot(QWidget *window, Handler handler)
{
    return [window, handler] {
        if (!blockedByModalWindow(*window))
            handler();
    };
}

// A slot that runs one of window's handlers through runGuarded, unless a
// modal window blocks the window.
template <typename Window>
auto guardedSlot(Window *window, void (Window::*handler)())
{
    return unblockedSlot(window, [window, handler] { runGuarded(window, [window, handler] { (window->*handler)(); }); });
}

} // namespace tarvel
