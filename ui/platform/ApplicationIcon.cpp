/*
 * Builds the program icon from two bundled pictures, one per size, leaving QIcon to choose between
 * them.
 */
#include "ApplicationIcon.h"

#include <QString>

namespace tarvel {

QIcon applicationIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/tarvel/tarvel-icon-36.xpm"));
    icon.addFile(QStringLiteral(":/tarvel/tarvel-icon-72.xpm"));
    return icon;
}

} // namespace tarvel
