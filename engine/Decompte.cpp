/*
 * Builds a décompte by replaying the recalculation on a fresh window record and reading back the
 * texts that record shows: both bracket schedules, the VAT, the amount to pay in francs and euros,
 * and the nineteen rates. Figures that only the décompte shows go through shownOrTooLarge, so an
 * oversized one becomes a word rather than an error.
 */
#include "Decompte.h"

#include "BracketSchedule.h"
#include "EuroValue.h"
#include "FloatError.h"
#include "FrenchFigures.h"
#include "FreshWindow.h"
#include "MoneyCents.h"
#include "MoneyText.h"
#include "ParseAmount.h"
#include "Recalculation.h"
#include "WindowCaptions.h"

#include <algorithm>
#include <utility>

namespace tarvel {

namespace {

// A figure that only the décompte shows (the amount as read, a rate): its
// money text, or a word saying that it has none. The recalculation did not
// need it, so it is no error of the recalculation's.
std::string shownOrTooLarge(Real48 value)
{
    // A FloatError from MoneyText becomes the tooLarge word here instead of stopping the décompte.
    try {
        return std::string(withoutPadding(MoneyText(value.toExtended())));
    } catch (const FloatError &) {
        return std::string(decompte::tooLarge);
    }
}

DecompteSchedule scheduleOf(const BracketSchedule &schedule, const FreshWindow &window, const RateSet &rates,
                            Slot total)
{
    DecompteSchedule result;
    // Rates are numbered from 1 in bracket order, so the bracket at index j takes rate number j+1
    // of the schedule's family, as BracketSchedule::run does.
    int number = 1;
    for (const Bracket &bracket : schedule.brackets()) {
        result.lines.push_back({std::string(bracket.caption),
                                std::string(withoutPadding(window.slotText(bracket.baseSlot))),
                                shownOrTooLarge(rates.rate(schedule.rateKind(), number++)),
                                std::string(withoutPadding(window.slotText(bracket.feeSlot)))});
    }
    result.total = withoutPadding(window.slotText(total));
    result.totalEuros = euroTextOf(result.total);
    return result;
}

DecompteVat vatOf(const DecompteWindow &shown, const FreshWindow &window, const RateSet &rates)
{
    DecompteVat vat;
    vat.source = caption::sourceItems[shown.sourceIndex == 0 ? 0 : 1]; // as copyVatBase chooses
    // A choice index outside 0 to vatCount-1 leaves the label and the applied rate empty and
    // labelIsTheRate true.
    if (shown.vatChoiceIndex >= 0 && shown.vatChoiceIndex < RateSet::vatCount) {
        vat.rateLabel = withoutPadding(shown.vatLabels[static_cast<std::size_t>(shown.vatChoiceIndex)]);
        // What computeVat took: a label typed as "19,6" applied 19.
        vat.rateApplied = shownOrTooLarge(rates.rate(RateKind::Vat, shown.vatChoiceIndex + 1));
        // The label's number is compared with the applied money text; "19,6 %" against "19.00"
        // gives false.
        vat.labelIsTheRate = sameDecimalNumber(rateNumber(vat.rateLabel), vat.rateApplied);
    }
    vat.base = withoutPadding(window.vatBaseText());
    vat.tax = withoutPadding(window.slotText(Slot::Panel12));
    vat.total = withoutPadding(window.slotText(Slot::Panel13));
    vat.totalEuros = euroTextOf(vat.total);
    return vat;
}



std::array<DecompteRate, 19> ratesOf(const RateSet &rates)
{
    std::array<DecompteRate, 19> result;
    for (std::size_t i = 0; i < rateOrder.size(); ++i)
        result[i] = {rateOrder[i].storedName, shownOrTooLarge(rates.rate(rateOrder[i].kind, rateOrder[i].number))};
    return result;
}

} // namespace

DecompteToPay amountToPay(std::string_view dutyTotal, std::string_view feesTotal, std::string_view vatTax)
{
    DecompteToPay toPay;
    toPay.total = sumOfMoneyTexts({dutyTotal, feesTotal, vatTax});
    toPay.euros = euroTextOf(toPay.total);
    return toPay;
}

bool DecompteHeading::empty() const
{
    const auto blank = [](const std::string &line) { return line.empty(); };
    return name.empty() && std::all_of(address.begin(), address.end(), blank) && telephone.empty() && email.empty()
           && identifier.empty();
}

std::string_view withoutPadding(std::string_view text)
{
    // An empty or all-blank text gives the empty view. Otherwise the span runs from the first to
    // the last non-blank: in "  12.50 " these are at 2 and 6, giving a length of 5.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view rateNumber(std::string_view text)
{
    // Padding is stripped both before and after the '%' is dropped, so "  19.6 %" loses its outer
    // blanks, then the sign, then the blank before the sign.
    text = withoutPadding(text);
    if (text.ends_with('%'))
        text = withoutPadding(text.substr(0, text.size() - 1));
    return text;
}

DecompteRateGrid rateGrid(const Decompte &d)
{
    // These are the start indices of the columns among the 19 rates, and the fifth entry marks the
    // end. Column 3 thus holds indices 15 to 18, and its fifth row stays null from grid{}.
    constexpr std::array<std::size_t, 5> firstOfColumn{0, 5, 10, 15, 19};
    DecompteRateGrid grid{};
    for (std::size_t column = 0; column < 4; ++column) {
        for (std::size_t i = firstOfColumn[column]; i < firstOfColumn[column + 1]; ++i)
            grid[i - firstOfColumn[column]][column] = &d.rates[i];
    }
    return grid;
}

Decompte buildDecompte(const DecompteWindow &shown, const RateSet &rates, DecompteStamp stamp)
{
    FreshWindow window(shown.amountText, shown.sourceIndex, shown.vatChoiceIndex);
    recalculate(window, rates);
    // Edit1 is rerun only when a typed base exists and differs from the copied total; otherwise
    // the copied total stands.
    if (shown.vatBaseText && *shown.vatBaseText != window.vatBaseText()) {
        window.setVatBaseText(*shown.vatBaseText);
        runVat(window, rates); // what the typing ran
    }

    Decompte d;
    d.amountTyped = shown.amountText;
    // The typed text is parsed again to show what it was read as, since the window shows only the
    // typed text.
    d.amountRead = shownOrTooLarge(parseAmount(shown.amountText));
    d.duty = scheduleOf(BracketSchedule::proportionalDuty(), window, rates, Slot::Res1);
    d.duty.heading = caption::dutyPage;
    d.duty.chargeHeading = "Droit";
    d.duty.totalCaption = "Total du droit proportionnel (HT)";
    d.fees = scheduleOf(BracketSchedule::fees(), window, rates, Slot::Res2);
    d.fees.heading = caption::feePage;
    d.fees.chargeHeading = "Emolument";
    d.fees.totalCaption = "Total des émoluments (HT)";
    // The notice follows what the fresh window showed rather than a separate test of the fees.
    if (window.noticeShown())
        d.fees.notice = BracketSchedule::fees().noticeText();
    d.vat = vatOf(shown, window, rates);
    // The VAT enters the amount to pay as its tax (Panel12), not its total.
    d.toPay = amountToPay(d.duty.total, d.fees.total, d.vat.tax);
    d.rates = ratesOf(rates);
    d.stamp = std::move(stamp);
    return d;
}

} // namespace tarvel
