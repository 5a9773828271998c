#include "LinkLauncher.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <utility>

namespace tarvel {

namespace {

LinkOpener &openerForTesting()
{
    static LinkOpener opener;
    return opener;
}

} // namespace

void openLink(const QString &address)
{
    const QUrl url(address);
    if (const LinkOpener &opener = openerForTesting()) {
        opener(url);
        return;
    }
    // The result is ignored: a link that no program takes has no visible effect.
    QDesktopServices::openUrl(url);
}

void setLinkOpenerForTesting(LinkOpener opener)
{
    openerForTesting() = std::move(opener);
}

} // namespace tarvel
