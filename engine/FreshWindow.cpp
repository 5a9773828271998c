/*
 * An in-memory MainView: the slots and the VAT base start at "0.00", and writes replace the stored
 * text.
 */
#include "FreshWindow.h"

namespace tarvel {

namespace {
constexpr std::string_view initialText = "0.00";
}

FreshWindow::FreshWindow(std::string amount, int sourceIndex, int vatChoiceIndex)
    : amount_(std::move(amount)), sourceIndex_(sourceIndex), vatChoiceIndex_(vatChoiceIndex),
      vatBase_(initialText)
{
    slots_.fill(std::string(initialText));
}

std::string FreshWindow::slotText(Slot slot) const { return slots_[static_cast<std::size_t>(slot)]; }

void FreshWindow::writeSlot(Slot slot, std::string_view text)
{
    slots_[static_cast<std::size_t>(slot)] = text;
}

// The notice text is dropped; only the fact that one was shown is kept.
void FreshWindow::showNotice(std::string_view) { noticeShown_ = true; }

} // namespace tarvel
