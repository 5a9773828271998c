#pragma once

#include <cstdint>
#include <string_view>

namespace tarvel {

// The result displays that the calculations write, named after the panels of
// the main window.
enum class Slot : std::uint8_t {
    Panel1, Panel2, Panel3, Panel4, Panel5,      // duty bases
    Panel6, Panel7, Panel8, Panel9, Panel10,     // duty fees
    Res1,                                        // duty total
    Panel15, Panel16, Panel17, Panel18, Panel19, Panel20, Panel21, Panel22, Panel23, // fee bases
    Panel24, Panel25, Panel26, Panel27, Panel28, Panel29, Panel30, Panel31, Panel32, // fees
    Res2,                                        // fee total
    Panel12,                                     // VAT
    Panel13,                                     // total with VAT
};
inline constexpr int slotCount = static_cast<int>(Slot::Panel13) + 1;

// "Panel1", "Res1", ...: the control name of a slot.
std::string_view slotName(Slot slot);

// Where the calculations put their texts. The window implements it with its
// panels; the command-line twin and the tests with their own records.
class Display {
public:
    virtual ~Display() = default;
    // Called the moment a text is formed, in the calculation's order.
    virtual void writeSlot(Slot slot, std::string_view text) = 0;
    // A modal notice; returns once the user has closed it.
    virtual void showNotice(std::string_view text) = 0;
};

} // namespace tarvel
