#pragma once

class QAction;
class QMenuBar;

namespace tarvel {

// The commands of the main window's menu; every item, separators included,
// carries its name as objectName.
struct MainMenuActions {
    QAction *Configuration1 = nullptr;
    QAction *Quitter1 = nullptr;
    QAction *Option1 = nullptr;
    QAction *Option2 = nullptr;
    QAction *Option3 = nullptr;
    QAction *CopierTotal1 = nullptr;
    QAction *CopierDetail1 = nullptr;
    QAction *Imprimer1 = nullptr;
    QAction *EnregistrerPDF1 = nullptr;
    QAction *EnteteEtude1 = nullptr;
    QAction *Aide1 = nullptr;
    QAction *url1 = nullptr;
    QAction *VisiterlesitedelAFAS1 = nullptr;
    QAction *Apropos1 = nullptr;
};

// Fills the menu bar with "&Options", "Onglets de &calculs" (three radio
// items, the first checked), "&Décompte" and "&?", with their captions and
// shortcuts.
// Connects nothing.
MainMenuActions buildMainMenu(QMenuBar *menuBar);

} // namespace tarvel
