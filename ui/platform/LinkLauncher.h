#pragma once

#include <functional>

class QString;
class QUrl;

namespace tarvel {

// Hands `address` (a web address, or "mailto:" followed by an e-mail
// address) to the desktop's program registered for it, through
// QDesktopServices::openUrl and never through a shell or a command line.
// Returns as soon as the desktop has taken the address; when no program takes
// it, nothing happens and nothing is reported.
void openLink(const QString &address);

// Receives the addresses in place of the desktop, so that tests can watch
// them without opening a browser. An empty function gives the desktop back.
using LinkOpener = std::function<void(const QUrl &url)>;
void setLinkOpenerForTesting(LinkOpener opener);

} // namespace tarvel
