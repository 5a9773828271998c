/*
 * Shows a fixed plain message box in place of help, parented to the given widget.
 */
#include "HelpCommand.h"

#include "MessageBoxes.h"

#include <QString>

namespace tarvel {

void showHelp(QWidget *parent)
{
    showPlainMessage(parent, QStringLiteral("Pas encore eu le temps ! ;) Désolé !"));
}

} // namespace tarvel
