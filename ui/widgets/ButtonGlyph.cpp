/*
 * Cuts a strip into two squares, each as tall as the strip, for the icon's normal and disabled
 * modes.
 */
#include "ButtonGlyph.h"

#include <QPixmap>
#include <QString>

namespace tarvel {

QIcon buttonGlyph(const QString &fileName)
{
    const QPixmap strip(fileName);
    // A 32 x 16 strip gives two 16-pixel squares, at x 0 and x 16.
    const int side = strip.height();
    QIcon glyph;
    glyph.addPixmap(strip.copy(0, 0, side, side), QIcon::Normal);
    glyph.addPixmap(strip.copy(side, 0, side, side), QIcon::Disabled);
    return glyph;
}

} // namespace tarvel
