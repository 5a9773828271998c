#include "StoredHeading.h"

#include "SettingsStore.h"

#include <string>

namespace tarvel {

namespace {

// The heading's lines in the order of headingValueNames.
template <typename Heading>
auto linesOf(Heading &h)
{
    return std::array{&h.name,      &h.address[0], &h.address[1], &h.address[2],
                      &h.address[3], &h.telephone,  &h.email,      &h.identifier};
}

} // namespace

DecompteHeading readStoredHeading(const SettingsStore &store)
{
    DecompteHeading heading;
    const auto lines = linesOf(heading);
    for (std::size_t i = 0; i < headingValueNames.size(); ++i)
        *lines[i] = store.readString(headingValueNames[i], "");
    return heading;
}

void writeStoredHeading(SettingsStore &store, const DecompteHeading &heading)
{
    const auto lines = linesOf(heading);
    for (std::size_t i = 0; i < headingValueNames.size(); ++i) {
        if (store.readString(headingValueNames[i], "") != *lines[i])
            store.writeString(headingValueNames[i], *lines[i]);
    }
}

} // namespace tarvel
