#pragma once

class QString;
class QWidget;

namespace tarvel {

// The plain message box: application title as caption, no icon, one OK
// button, centred on the screen at the size it is shown with, neither
// resizable nor maximisable. Returns when the user has closed it.
void showPlainMessage(QWidget *parent, const QString &text);

// The program's one error report: the critical icon, the application title as
// caption and the error's text followed by a full stop; below it, when there
// is one, the informative text (the settings file and the system's reason);
// otherwise as the plain message box.
void reportError(QWidget *parent, const QString &errorText, const QString &informativeText);

} // namespace tarvel
