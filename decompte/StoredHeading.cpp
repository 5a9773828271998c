/*
 * Reads and writes the office heading through the settings store, pairing each name in
 * headingValueNames with the heading line at the same index.
 */
#include "StoredHeading.h"

#include "SettingsStore.h"

#include <string>

namespace tarvel {

DecompteHeading readStoredHeading(const SettingsStore &store)
{
    DecompteHeading heading;
    const auto lines = linesInStoredOrder(heading);
    for (std::size_t i = 0; i < headingValueNames.size(); ++i)
        *lines[i] = store.readString(headingValueNames[i], "");
    return heading;
}

void writeStoredHeading(SettingsStore &store, const DecompteHeading &heading)
{
    const auto lines = linesInStoredOrder(heading);
    for (std::size_t i = 0; i < headingValueNames.size(); ++i) {
        // Reading first keeps unchanged lines from being rewritten; a missing value compares as
        // empty.
        if (store.readString(headingValueNames[i], "") != *lines[i])
            store.writeString(headingValueNames[i], *lines[i]);
    }
}

} // namespace tarvel
