// The whole recalculation of a fresh window, with any amount, any radio
// choices and one rate set from any text: only the engine's errors escape, and
// whatever completes shows well-formed texts in the right places.
#include "FloatError.h"
#include "FreshWindow.h"
#include "FuzzChecks.h"
#include "ParseAmount.h"
#include "RateSet.h"
#include "Recalculation.h"
#include "VatCalculator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Accepts "0.00", a money text, or an unpadded text of at least seven characters whose first "."
// is third from the end, such as "1234.56".
bool isBracketText(std::string_view text)
{
    return text == "0.00" || fuzz::isMoneyText(text)
           || (text.size() >= 7 && text.front() != ' ' && text.find('.') == text.size() - 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    // The signed cast makes the remainder run from -7 to 7 (0xFF gives -1), so choices outside 0
    // to 4 are tried on both sides.
    const int vatChoice = static_cast<std::int8_t>(data[0]) % 8;
    const int source = static_cast<std::int8_t>(data[1]);
    // An index at or past rateOrder.size() keeps the default rates, and then all the remaining
    // bytes are the amount.
    const std::size_t rateIndex = data[2] % 32;
    std::string_view rest(reinterpret_cast<const char *>(data + 3), size - 3);

    tarvel::RateSet rates;
    if (rateIndex < tarvel::rateOrder.size()) {
        // The first line is the rate text and whatever follows the newline is the amount; with no
        // newline the amount is empty.
        const std::size_t newline = rest.find('\n');
        const std::string_view rateText = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        const tarvel::RateSlot &slot = tarvel::rateOrder[rateIndex];
        try {
            rates.setRate(slot.kind, slot.number, tarvel::parseAmount(rateText));
        } catch (const tarvel::FloatOverflow &) {
            // A rate that overflows cannot be set, so the input is dropped.
            return 0;
        }
    }

    tarvel::FreshWindow window(std::string(rest), source, vatChoice);
    try {
        tarvel::recalculate(window, rates);
    } catch (const tarvel::FloatError &) {
        return 0; // overflow or invalid operation, as the window reports them
    }

    using tarvel::Slot;
    for (int s = static_cast<int>(Slot::Panel1); s <= static_cast<int>(Slot::Res2); ++s)
        FUZZ_CHECK(isBracketText(window.slotText(static_cast<Slot>(s))));
    FUZZ_CHECK(fuzz::isMoneyText(window.slotText(Slot::Res1)));
    FUZZ_CHECK(fuzz::isMoneyText(window.slotText(Slot::Res2)));
    // The VAT base is Res1 when source is zero and Res2 for any other value.
    FUZZ_CHECK(window.vatBaseText() == window.slotText(source == 0 ? Slot::Res1 : Slot::Res2));
    if (vatChoice >= 0 && vatChoice <= 4) {
        // An independent computeVat on the same base and rates must give exactly what the window
        // shows in Panel12 and Panel13.
        const auto vat = tarvel::computeVat(window.vatBaseText(), vatChoice, rates);
        FUZZ_CHECK(vat && vat->taxText == window.slotText(Slot::Panel12));
        FUZZ_CHECK(vat->totalText == window.slotText(Slot::Panel13));
    } else {
        // With no valid VAT choice, both VAT slots stay at "0.00".
        FUZZ_CHECK(window.slotText(Slot::Panel12) == "0.00");
        FUZZ_CHECK(window.slotText(Slot::Panel13) == "0.00");
    }
    return 0;
}
