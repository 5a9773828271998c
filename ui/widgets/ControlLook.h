#pragma once

#include "FontSubstitutes.h"

#include <QFont>
#include <QString>

class QFrame;
class QWidget;

namespace tarvel::look {

enum class FontStyle { Regular, Bold, BoldItalic };

// Sizes are pixel heights, so the window looks the same at any screen DPI.
QFont pixelFont(const QString &family, int pixelSize, FontStyle style);

// The font of every window, and of the controls that do not have their own:
// "MS Sans Serif", 11 pixels.
QFont windowFont();

enum class Bevel {
    Line,          // a lowered line along the top
    Raised,        // one raised edge
    Lowered,       // one lowered edge
    LoweredThick,  // a lowered edge three pixels wide
    Grooved,       // a lowered outer edge around a raised inner one
};

// Both edges of the bevel stand out from what the frame is drawn on, on any
// palette: the palette's own shades where they do, else white, black or a
// grey halfway to the text colour (a high-contrast palette gives its bevels
// the colour of the window).
void setBevel(QFrame &frame, Bevel bevel);

// The colours that carry meaning: red for what the user types and for each
// bracket's fee; blue for the totals, their captions and the rates; the
// desktop's own colour for links. Each is drawn in the shade of its hue that
// reads on the palette in force against the colour it lies on, the palette's
// background under a label, its base under an edit: at 5:1 or more (WCAG's
// 4.5:1 and a margin), 7:1 for small regular text. The shade is chosen again
// whenever the palette or the font changes.
enum class Ink { Red, Blue, Link };
inline constexpr Ink red = Ink::Red;
inline constexpr Ink blue = Ink::Blue;
inline constexpr Ink link = Ink::Link;

// The colour of the text that a label shows or an edit holds.
void setTextColour(QWidget &widget, Ink ink);

} // namespace tarvel::look
