#pragma once

#include "Real48.h"

#include <array>
#include <string>
#include <string_view>

namespace tarvel {

enum class RateKind { Vat, ProportionalDuty, Fee };

// One of the nineteen rates: its family, its number within the family (from 1)
// and the name under which the settings store keeps its text.
struct RateSlot {
    RateKind kind;
    int number;
    std::string_view storedName; // UTF-8
};

// The nineteen rates in the fixed order used wherever they are handled
// together: Vat 1..5, ProportionalDuty 1..5, Fee 1..9.
extern const std::array<RateSlot, 19> rateOrder;

// The rate whose stored value name is `name` (exact, case included), or null.
const RateSlot *findRateByStoredName(std::string_view name);

// The nineteen percentage rates, starting from the built-in defaults (each the
// parseAmount of its decimal text: 20.6, 5.5, 2.1, 9.5, 30; 3.6, 2.4, 1.2, 0.6,
// 0.3; 5, 4, 3, 2, 1, 0.5, 0.3, 0.2, 0.1). No range is enforced.
class RateSet {
public:
    static constexpr int vatCount = 5;
    static constexpr int proportionalDutyCount = 5;
    static constexpr int feeCount = 9;

    RateSet();

    // number from 1; std::out_of_range outside the family.
    Real48 rate(RateKind kind, int number) const;
    void setRate(RateKind kind, int number, Real48 value);

    static int countOf(RateKind kind);

private:
    Real48 &slot(RateKind kind, int number);
    const Real48 &slot(RateKind kind, int number) const;

    std::array<Real48, vatCount> vat_;
    std::array<Real48, proportionalDutyCount> proportionalDuty_;
    std::array<Real48, feeCount> fee_;
};

// Label of a VAT choice made from a rate's value: MoneyText, " %".
//   20.6 -> "    20.60 %"
std::string vatLabelFromRate(Real48 rate);

// Label of a VAT choice made from the text a VAT rate was applied from: two
// blanks, the text verbatim, " %".
//   "5,5" -> "  5,5 %"      "    20.60" -> "      20.60 %"
std::string vatLabelFromText(std::string_view text);

} // namespace tarvel
