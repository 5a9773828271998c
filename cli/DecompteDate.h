#pragma once

#include "DecompteStamp.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvel {

// The date and time on tarvel-calc's décomptes, as the window writes them
// with French settings: "dd/MM/yyyy HH:mm:ss", the date alone at exactly
// midnight. Given seconds since 1970 (SOURCE_DATE_EPOCH), that moment in
// UTC; given none, the current local time.
//   890229922 -> "18/03/1998 14:05:22"      946684800 -> "01/01/2000"
std::string decompteDateText(std::optional<std::int64_t> secondsSinceEpoch);

// Both texts of one moment: the date and time as above, and the day alone
// ("18/03/1998"), for the décompte's "Fait le".
DecompteDateTexts decompteDateTexts(std::optional<std::int64_t> secondsSinceEpoch);

} // namespace tarvel
