#include "StoredRates.h"

#include "FloatError.h"
#include "ParseAmount.h"
#include "SettingsError.h"
#include "SettingsStore.h"

namespace tarvel {

namespace {

// A text too large for a Real48 ("1" and 40 000 zeros) is told with the
// place and name of the value, as a value of the wrong type is.
Real48 rateOf(const SettingsStore &store, const RateSlot &slot, const std::string &text)
{
    try {
        return parseAmount(text);
    } catch (const FloatError &e) {
        throw storedRateError(slot.storedName, e.what(), store.location());
    }
}

} // namespace

void loadStoredRates(const SettingsStore &store, RateSet &rates,
                     const std::function<void(const RateSlot &slot,
                                              const std::optional<std::string> &storedText)> &onRate)
{
    for (const RateSlot &slot : rateOrder) {
        std::string text = store.readString(slot.storedName, "0");
        if (text == "0") {
            onRate(slot, std::nullopt);
            continue;
        }
        rates.setRate(slot.kind, slot.number, rateOf(store, slot, text));
        onRate(slot, text);
    }
}

} // namespace tarvel
