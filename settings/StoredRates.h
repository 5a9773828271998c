#pragma once

#include "RateTexts.h"

#include <functional>
#include <optional>
#include <string>

namespace tarvel {

class SettingsStore;

// Brings the stored rate texts in, in the fixed order, each by
// RateTexts::applyStored (a missing value, or a text of exactly "0", changes
// nothing), and calls onRate (when given) with the text applied, or with
// std::nullopt for a rate left as it is. The first error (a value the store
// cannot read, a text too large for a Real48) stops the loading there: the
// rates before it stay loaded, that one and the later ones are untouched and
// get no call. A text too large for a Real48 fails with storedRateError,
// which names the store's location and the rate.
void loadStoredRates(const SettingsStore &store, RateTexts &rateTexts,
                     const std::function<void(const RateSlot &slot,
                                              const std::optional<std::string> &storedText)> &onRate = {});

} // namespace tarvel
