#pragma once

#include "Display.h"

#include <array>
#include <cstddef>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tarvel {

class RadioGroup;

// The controls of the main window that its handlers use. The others (frames,
// captions) exist only to be seen; all of them carry their names as
// objectName.
struct MainWindowControls {
    QTabWidget *PageControl = nullptr;
    QWidget *Tab1 = nullptr;
    QWidget *Tab2 = nullptr;
    QWidget *Tab3 = nullptr;
    QLineEdit *Saisie = nullptr;
    QPushButton *BtEfface = nullptr;
    QPushButton *BtFermer = nullptr;
    QLineEdit *Edit1 = nullptr;
    RadioGroup *GroupeTVA = nullptr;
    RadioGroup *GroupeSource = nullptr;
    std::array<QLabel *, slotCount> panels{}; // the result panels, by Slot

    QLabel *panel(Slot slot) const { return panels[static_cast<std::size_t>(slot)]; }
};

// Builds the controls of the main window's client area, 430 x 317 pixels, on
// `client`, at their fixed positions and sizes, with their fonts, colours,
// bevels and texts as the window is laid out: every result panel and Edit1
// "0.00", Saisie empty, the VAT choices "--TVA--1--" to "--TVA--5--", the
// first item of both radio groups chosen, "Calculs de TVA" the current page,
// and the focus order Saisie, PageControl (then the current page's
// controls), BtEfface, BtFermer. Connects nothing.
MainWindowControls buildMainWindowControls(QWidget *client);

} // namespace tarvel
