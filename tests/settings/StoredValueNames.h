#pragma once

#include "RateSet.h"
#include "SettingsStore.h"

#include <string>
#include <vector>

namespace tarvel::testing {

// The twenty-one names of the store: the nineteen rates in their fixed
// order, then "Left" and "Top".
inline std::vector<std::string> storedValueNames()
{
    std::vector<std::string> names;
    for (const RateSlot &slot : rateOrder)
        names.emplace_back(slot.storedName);
    names.emplace_back(leftValueName);
    names.emplace_back(topValueName);
    return names;
}

} // namespace tarvel::testing
