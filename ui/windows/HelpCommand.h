#pragma once

class QWidget;

namespace tarvel {

// The help entry "&Index" (F1) of the main window: there is no help file, so
// it shows "Pas encore eu le temps ! ;) Désolé !" in the plain message box and
// returns when the user has closed it. It changes nothing else.
void showHelp(QWidget *parent);

} // namespace tarvel
