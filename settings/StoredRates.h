#pragma once

#include "RateSet.h"

#include <functional>
#include <optional>
#include <string>

namespace tarvel {

class SettingsStore;

// Brings the stored rate texts into the rate set, in the fixed order. For each
// rate: a missing value or exactly "0" leaves the rate as it is and calls
// onRate(slot, std::nullopt); any other text replaces the rate with its
// parseAmount and calls onRate(slot, text). The first error (a value the store
// cannot read, a text too large for a Real48) stops the loading there: the
// rates before it stay loaded, that one and the later ones are untouched and
// get no call. A text too large for a Real48 fails with storedRateError,
// which names the store's location and the rate.
void loadStoredRates(const SettingsStore &store, RateSet &rates,
                     const std::function<void(const RateSlot &slot,
                                              const std::optional<std::string> &storedText)> &onRate);

} // namespace tarvel
