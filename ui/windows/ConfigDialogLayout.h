#pragma once

#include "RateSet.h"

#include <array>
#include <tuple>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tarvel {

// The nineteen rate fields of the configuration dialog, in the fixed order of
// rateOrder: Edit1..Edit5 (VAT 1..5), Edit6..Edit10 (proportional duty 1..5),
// Edit11..Edit19 (fees 1..9).
using RateFields = std::array<QLineEdit *, std::tuple_size_v<decltype(rateOrder)>>;

// The controls of the configuration dialog that its handlers use. The others
// (panels, captions) exist only to be seen; all of them carry their names as
// objectName.
struct ConfigDialogControls {
    QTabWidget *PageControl1 = nullptr;
    QWidget *Tab1 = nullptr; // "Taux du droit proportionnel": Edit6..Edit10
    QWidget *Tab2 = nullptr; // "Taux émoluments": Edit11..Edit19
    QWidget *Tab3 = nullptr; // "Taux de TVA": Edit1..Edit5
    RateFields fields{};
    QPushButton *BitBtn1 = nullptr; // OK, the default button
    QPushButton *BitBtn2 = nullptr; // "Annuler"
};

// Builds the controls of the dialog's client area, 408 x 214 pixels, on
// `client`, at their fixed positions and sizes: the three pages (tabs in the
// order Tab1, Tab2, Tab3) with their sunken panels, the captions whose blanks
// the fields cover, the fields (blue text, each named for screen readers after
// the rate it holds, all empty), and the two buttons with their glyphs. The
// focus goes from the page control to the fields of the page shown (Tab2 in
// its own order: Edit11, Edit12, Edit13, Edit15, Edit14, Edit19, Edit18,
// Edit17, Edit16), then to OK and "Annuler". Connects nothing.
ConfigDialogControls buildConfigDialogControls(QWidget *client);

} // namespace tarvel
