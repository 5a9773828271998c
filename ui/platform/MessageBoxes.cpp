/*
 * Shows the program's message and error boxes along one shared path: the program title as caption,
 * OK only, application modal, centred and offered without resizing once shown, then run until
 * closed.
 */
#include "MessageBoxes.h"

#include "ProgramConstants.h"
#include "TextConversion.h"
#include "WindowManagerHints.h"
#include "WindowPlacement.h"

#include <QMessageBox>

namespace tarvel {

namespace {

QString applicationTitle()
{
    return toQString(program::applicationTitle);
}

void runModalBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                 const QString &informativeText = {})
{
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, parent);
    box.setInformativeText(informativeText);
    box.setWindowModality(Qt::ApplicationModal);
    centreWhenShown(box); // it takes its size as it is shown
    // This is installed before exec, so its show-event hook writes the hints before the window
    // manager reads them.
    offerNoResizingWhenShown(box);
    box.exec();
}

} // namespace

void showPlainMessage(QWidget *parent, const QString &text)
{
    runModalBox(parent, QMessageBox::NoIcon, text);
}

void reportError(QWidget *parent, const QString &errorText, const QString &informativeText)
{
    runModalBox(parent, QMessageBox::Critical, errorText + u'.', informativeText);
}

} // namespace tarvel
