#include "StoredRates.h"

#include "ParseAmount.h"
#include "SettingsStore.h"

namespace tarvel {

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
        rates.setRate(slot.kind, slot.number, parseAmount(text));
        onRate(slot, text);
    }
}

} // namespace tarvel
