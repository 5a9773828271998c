#pragma once

#include "Display.h"
#include "RateSet.h"

#include <string>

namespace tarvel {

// What the recalculation reads from and writes to the main window. The
// window implements it with its controls; the command-line twin with a record
// of a freshly opened window.
class MainView : public Display {
public:
    virtual std::string amountText() const = 0;   // Saisie
    virtual int sourceIndex() const = 0;          // GroupeSource item index
    virtual int vatChoiceIndex() const = 0;       // GroupeTVA item index
    virtual std::string vatBaseText() const = 0;  // Edit1
    virtual std::string slotText(Slot slot) const = 0; // what a result panel shows now
    // Sets Edit1's text without running anything; the recalculation runs the
    // VAT itself where the text changes.
    virtual void setVatBaseText(const std::string &text) = 0;
};

// Saisie changed: both schedules, both totals, the VAT base and the VAT, in
// this order; a fault ends it where it arises (see each step).
void recalculate(MainView &view, const RateSet &rates);

// The VAT base takes the displayed text of the total that GroupeSource
// chooses (Res1 for item 0, Res2 otherwise); a changed text runs the VAT as
// Edit1's change would; then the VAT runs once more.
void copyVatBase(MainView &view, const RateSet &rates);

// Runs computeVat on Edit1 and GroupeTVA and writes Panel12 then Panel13.
void runVat(MainView &view, const RateSet &rates);

} // namespace tarvel
