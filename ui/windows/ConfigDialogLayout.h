#pragma once

#include "RateSet.h"

#include <array>
#include <tuple>

class QFont;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tarvel {

// The nineteen rate fields of the configuration dialog, in the fixed order of
// rateOrder: Edit1..Edit5 (VAT 1..5), Edit6..Edit10 (proportional duty 1..5),
// Edit11..Edit19 (fees 1..9).
using RateFields = std::array<QLineEdit *, std::tuple_size_v<decltype(rateOrder)>>;

struct ConfigPages {
    QWidget *Tab1 = nullptr; // "Taux du droit proportionnel": Edit6..Edit10
    QWidget *Tab2 = nullptr; // "Taux émoluments": Edit11..Edit19
    QWidget *Tab3 = nullptr; // "Taux de TVA": Edit1..Edit5
    RateFields fields{};
};

// The dialog's own font, "MS Sans Serif" 11 pixels, which its buttons, Tab2's
// captions and Tab2's fields use.
QFont configDialogFont();

// Builds the three pages, tabs in the order Tab1, Tab2, Tab3, with their
// sunken panels, the captions whose blanks the fields cover, and the fields
// (blue text, each named for screen readers after the rate it holds).
ConfigPages addConfigPages(QTabWidget *pageControl);

// Tab order: the page control, the fields of whichever page is shown (Tab2 in
// its own order: Edit11, Edit12, Edit13, Edit15, Edit14, Edit19, Edit18,
// Edit17, Edit16), then ok and cancel. Hidden pages drop out by themselves.
void setConfigFocusOrder(QTabWidget *pageControl, const RateFields &fields,
                         QPushButton *ok, QPushButton *cancel);

} // namespace tarvel
