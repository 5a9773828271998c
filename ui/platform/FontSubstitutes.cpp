/*
 * Registers installed look-alike families as process-wide QFont substitutes for the three window
 * font names in fontFamily.
 */
#include "FontSubstitutes.h"

#include <QFont>

namespace tarvel {

void installFontSubstitutes()
{
    QFont::insertSubstitution(fontFamily::msSansSerif, QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(fontFamily::arial, QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(fontFamily::comicSans, QStringLiteral("Comic Neue"));
}

} // namespace tarvel
