/*
 * While an instance lives, http, https and mailto addresses are routed to its open slot, which
 * appends each one as text to received; its destructor unsets these handlers.
 */
#include "DesktopStandIn.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

const QString schemes[] = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};

} // namespace

DesktopStandIn::DesktopStandIn()
{
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

DesktopStandIn::~DesktopStandIn()
{
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void DesktopStandIn::open(const QUrl &url)
{
    received << url.toString();
}
