#pragma once

#include "RateSet.h"

#include <array>
#include <string>
#include <string_view>

namespace tarvel {

// The rates in force and the labels of the five VAT choices, which a rate
// text changes together by one rule, wherever the text comes from:
//   the rate becomes parseAmount(text); for a VAT rate, its choice's label
//   becomes vatLabelFromText(text).
// What does not count as a text differs by origin: a field of the dialog
// left empty (or an empty --rate of tarvel-calc) keeps its rate and label; a
// stored text of exactly "0" is no stored rate.
//   applyTyped(VAT 2, "5,5")   -> rate 5,   label "  5,5 %"
//   applyTyped(VAT 2, "")      -> nothing changes
//   applyStored(VAT 2, "0")    -> nothing changes
//   applyStored(VAT 2, "")     -> rate 0,   label "   %"
// A text too large for a Real48 ("1e39") throws the overflow FloatError and
// changes nothing.
class RateTexts {
public:
    // The built-in rates, each VAT choice labelled from its rate ("    20.60 %").
    RateTexts();

    const RateSet &rates() const { return rates_; }
    // item: the VAT choice, 0 for VAT rate 1.
    const std::string &vatLabel(int item) const;
    const std::array<std::string, RateSet::vatCount> &vatLabels() const { return vatLabels_; }

    // Whether the text was applied.
    bool applyTyped(const RateSlot &slot, std::string_view text);
    bool applyStored(const RateSlot &slot, std::string_view text);

private:
    void apply(const RateSlot &slot, std::string_view text);

    RateSet rates_;
    std::array<std::string, RateSet::vatCount> vatLabels_;
};

} // namespace tarvel
