#include "StoredRates.h"

#include "FloatError.h"
#include "SettingsError.h"
#include "SettingsStore.h"

namespace tarvel {

void loadStoredRates(const SettingsStore &store, RateTexts &rateTexts,
                     const std::function<void(const RateSlot &slot,
                                              const std::optional<std::string> &storedText)> &onRate)
{
    for (const RateSlot &slot : rateOrder) {
        std::string text = store.readString(slot.storedName, "0");
        bool applied = false;
        try {
            applied = rateTexts.applyStored(slot, text);
        } catch (const FloatError &e) {
            // "1" and 40 000 zeros: told with the place and name of the
            // value, as a value of the wrong type is.
            throw storedRateError(slot.storedName, e.what(), store.location());
        }
        if (onRate)
            onRate(slot, applied ? std::optional<std::string>(std::move(text)) : std::nullopt);
    }
}

} // namespace tarvel
