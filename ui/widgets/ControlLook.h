#pragma once

#include "FontSubstitutes.h"

#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QWidget;

namespace tarvel::look {

inline const QColor red{255, 0, 0};
inline const QColor blue{0, 0, 255};

enum class FontStyle { Regular, Bold, BoldItalic };

// Sizes are pixel heights, so the window looks the same at any screen DPI.
QFont pixelFont(const QString &family, int pixelSize, FontStyle style);

// The font of every window, and of the controls that do not have their own:
// "MS Sans Serif", 11 pixels.
QFont windowFont();

enum class Bevel {
    Raised,        // one raised edge
    Lowered,       // one lowered edge
    LoweredThick,  // a lowered edge three pixels wide
    Grooved,       // a lowered outer edge around a raised inner one
};

void setBevel(QFrame &frame, Bevel bevel);

// The colour of the text that a label shows or an edit holds.
void setTextColour(QWidget &widget, const QColor &colour);

} // namespace tarvel::look
