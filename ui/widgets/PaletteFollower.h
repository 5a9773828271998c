#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tarvel {

// Colours a widget takes from the palette in force, chosen again whenever
// that palette changes: the desktop switching between light, dark and high
// contrast while the program runs, or the widget moved under another parent
// (and when its font changes, which may ask for another shade).
// `choose` sets the widget's own colours from its surroundings' palette; the
// change of palette it makes itself does not call it again.
void followPalette(QWidget &widget, std::function<void(QWidget &)> choose);

// The widget that paints what `widget` is drawn on, and the palette role it
// paints it with: the nearest of `widget` and its parents that fills its own
// background, or else its window.
struct Backdrop {
    const QWidget *painter;
    QColor colour() const;
};
Backdrop backdropOf(const QWidget &widget);

} // namespace tarvel
