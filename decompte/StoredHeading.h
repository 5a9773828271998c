#pragma once

#include "Decompte.h"

#include <array>
#include <string_view>

namespace tarvel {

class SettingsStore;

// The names under which the settings store keeps the office's heading,
// beside the rates, in the order of the heading's lines: the name, the four
// address lines, the telephone, the e-mail, the identifier.
inline constexpr std::array<std::string_view, 8> headingValueNames{
    "Etude Nom",       "Etude Adresse 1", "Etude Adresse 2", "Etude Adresse 3",
    "Etude Adresse 4", "Etude Telephone", "Etude Courriel",  "Etude Identifiant",
};

// The heading's lines, as pointers, in the order of headingValueNames.
template <typename Heading>
auto linesInStoredOrder(Heading &h)
{
    return std::array{&h.name,      &h.address[0], &h.address[1], &h.address[2],
                      &h.address[3], &h.telephone,  &h.email,      &h.identifier};
}

// The stored heading: each line the stored text verbatim, empty when it is
// missing. SettingsError from the store as it comes (the first value that
// cannot be read).
DecompteHeading readStoredHeading(const SettingsStore &store);

// Stores the heading's lines that differ from the stored ones (a missing
// value reads as the empty line), so that a heading left as it was writes
// nothing. SettingsError from the store as it comes: the lines before the
// failing one are stored.
void writeStoredHeading(SettingsStore &store, const DecompteHeading &heading);

} // namespace tarvel
