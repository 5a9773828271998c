/*
 * Computes the VAT for a base text and a choice, narrowing the tax to Real48 before writing the
 * tax, and base plus tax, as money text.
 */
#include "VatCalculator.h"

#include "MoneyText.h"
#include "ParseAmount.h"
#include "Percentage.h"

namespace tarvel {

std::optional<VatResult> computeVat(std::string_view baseText, int choiceIndex, const RateSet &rates)
{
    // Parsed before the choice is checked, so an overflowing base throws even without a choice.
    const Real48 base = parseAmount(baseText);
    // Read as unsigned, -1 (no item selected) is out of range too.
    if (static_cast<unsigned>(choiceIndex) >= static_cast<unsigned>(RateSet::vatCount))
        return std::nullopt;

    const Real48 rate = rates.rate(RateKind::Vat, choiceIndex + 1);
    const Real48 tax = Real48::fromExtended(percentageOf(rate, base));
    VatResult result;
    result.taxText = MoneyText(tax.toExtended());
    result.totalText = MoneyText(base.toExtended() + tax.toExtended());
    return result;
}

} // namespace tarvel
