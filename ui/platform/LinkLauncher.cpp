#include "LinkLauncher.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace tarvel {

void openLink(const QString &address)
{
    // The result is ignored: a link that no program takes has no visible effect.
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace tarvel
