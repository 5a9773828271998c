/*
 * Registers look-alike families as process-wide QFont substitutes for the three window font names
 * kept in look.
 */
#include "FontSubstitutes.h"

#include "ControlLook.h"

#include <QFont>

namespace tarvel {

void installFontSubstitutes()
{
    QFont::insertSubstitution(look::sansSerif, QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(look::arial, QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(look::comicSans, QStringLiteral("Comic Neue"));
}

} // namespace tarvel
