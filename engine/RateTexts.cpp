/*
 * Keeps the rates and the five VAT labels in step. The constructor labels each VAT choice from its
 * built-in rate, and both apply functions filter by origin before one shared apply changes the
 * rate and the label.
 */
#include "RateTexts.h"

#include "ParseAmount.h"

#include <stdexcept>

namespace tarvel {

RateTexts::RateTexts()
{
    for (int item = 0; item < RateSet::vatCount; ++item)
        vatLabels_[static_cast<std::size_t>(item)] = vatLabelFromRate(rates_.rate(RateKind::Vat, item + 1));
}

const std::string &RateTexts::vatLabel(int item) const
{
    if (item < 0 || item >= RateSet::vatCount)
        throw std::out_of_range("VAT choice out of range");
    return vatLabels_[static_cast<std::size_t>(item)];
}

bool RateTexts::applyTyped(const RateSlot &slot, std::string_view text)
{
    // Only the empty text is skipped; a typed "0" is applied.
    if (text.empty())
        return false;
    apply(slot, text);
    return true;
}

bool RateTexts::applyStored(const RateSlot &slot, std::string_view text)
{
    // Only exactly "0" is skipped; " 0" or "" applies and reads 0.
    if (text == "0")
        return false;
    apply(slot, text);
    return true;
}

// The rate first: a text it cannot read leaves the label as it was too.
void RateTexts::apply(const RateSlot &slot, std::string_view text)
{
    rates_.setRate(slot.kind, slot.number, parseAmount(text));
    if (slot.kind == RateKind::Vat)
        vatLabels_[static_cast<std::size_t>(slot.number - 1)] = vatLabelFromText(text);
}

} // namespace tarvel
