#pragma once

class QAction;
class QMenuBar;

namespace tarvel {

// The commands of the menu "&Décompte"; every item, separator included,
// carries its name as objectName.
struct DecompteMenuActions {
    QAction *CopierTotal1 = nullptr;
    QAction *CopierDetail1 = nullptr;
    QAction *Imprimer1 = nullptr;
    QAction *EnregistrerPDF1 = nullptr;
};

// Adds the menu "&Décompte" (Decompte1) at the end of the menu bar: "Copier
// le &total" (Ctrl+Maj+C), "Copier le dé&tail" (Ctrl+Maj+D), a separator
// (N5), "&Imprimer le décompte..." (Ctrl+P) and "Enregistrer le décompte en
// &PDF..." (Ctrl+S). Connects nothing.
DecompteMenuActions addDecompteMenu(QMenuBar *menuBar);

} // namespace tarvel
