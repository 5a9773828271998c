#include "Recalculation.h"

#include "BracketSchedule.h"
#include "MoneyText.h"
#include "ParseAmount.h"
#include "VatCalculator.h"

namespace tarvel {

void recalculate(MainView &view, const RateSet &rates)
{
    const Real48 amount = parseAmount(view.amountText()); // the empty text reads 0

    const Real48 duty = BracketSchedule::proportionalDuty().applyAndShow(amount, rates, view);
    view.writeSlot(Slot::Res1, MoneyText(duty.toExtended()));

    // May wait inside the fee notice; Res2 and the VAT follow once it is closed.
    const Real48 fees = BracketSchedule::fees().applyAndShow(amount, rates, view);
    view.writeSlot(Slot::Res2, MoneyText(fees.toExtended()));

    copyVatBase(view, rates);
}

void copyVatBase(MainView &view, const RateSet &rates)
{
    const std::string total = view.slotText(view.sourceIndex() == 0 ? Slot::Res1 : Slot::Res2);
    if (view.vatBaseText() != total) {
        view.setVatBaseText(total);
        runVat(view, rates); // what Edit1's change runs
    }
    runVat(view, rates);
}

void runVat(MainView &view, const RateSet &rates)
{
    const std::optional<VatResult> vat = computeVat(view.vatBaseText(), view.vatChoiceIndex(), rates);
    if (!vat)
        return;
    view.writeSlot(Slot::Panel12, vat->taxText);
    view.writeSlot(Slot::Panel13, vat->totalText);
}

} // namespace tarvel
