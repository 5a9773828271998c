/*
 * Maps each Slot to its control name through its enumerator's position in a fixed table.
 */
#include "Display.h"

#include <array>

namespace tarvel {

std::string_view slotName(Slot slot)
{
    // The names follow the declaration order of Slot, not the panel numbers: Res1 comes after
    // Panel10, and Panel12 and Panel13 come last.
    static constexpr std::array<std::string_view, slotCount> names{
        "Panel1",  "Panel2",  "Panel3",  "Panel4",  "Panel5",  "Panel6",  "Panel7",
        "Panel8",  "Panel9",  "Panel10", "Res1",    "Panel15", "Panel16", "Panel17",
        "Panel18", "Panel19", "Panel20", "Panel21", "Panel22", "Panel23", "Panel24",
        "Panel25", "Panel26", "Panel27", "Panel28", "Panel29", "Panel30", "Panel31",
        "Panel32", "Res2",    "Panel12", "Panel13",
    };
    return names[static_cast<std::size_t>(slot)];
}

} // namespace tarvel
