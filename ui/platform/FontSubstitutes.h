#pragma once

#include <QString>

namespace tarvel {

// The window fonts of the system the program was drawn for.
namespace fontFamily {
inline const QString msSansSerif = QStringLiteral("MS Sans Serif");
inline const QString arial = QStringLiteral("Arial");
inline const QString comicSans = QStringLiteral("Comic Sans MS");
} // namespace fontFamily

// Maps the window fonts that a Linux desktop lacks to the installed look-alikes
// (fonts-liberation2, fonts-comic-neue): "MS Sans Serif" and "Arial" to
// "Liberation Sans", "Comic Sans MS" to "Comic Neue". Nothing else maps
// "MS Sans Serif", and the automatic aliases depend on which other font
// packages happen to be installed. Call before the first widget is created.
void installFontSubstitutes();

} // namespace tarvel
