#pragma once

class QString;

namespace tarvel {

// Hands `address` (a web address, or "mailto:" followed by an e-mail
// address) to the desktop's program registered for it, through
// QDesktopServices::openUrl and never through a shell or a command line.
// Returns as soon as the desktop has taken the address; when no program takes
// it, nothing happens and nothing is reported.
void openLink(const QString &address);

} // namespace tarvel
