#pragma once

#include "Recalculation.h"

#include <array>
#include <string>

namespace tarvel {

// The displays of a freshly opened main window, as a record: every result
// panel and Edit1 read "0.00", and the radio groups hold the chosen items.
class FreshWindow final : public MainView {
public:
    FreshWindow(std::string amount, int sourceIndex, int vatChoiceIndex);

    std::string amountText() const override { return amount_; }
    void setAmountText(std::string text) { amount_ = std::move(text); }
    int sourceIndex() const override { return sourceIndex_; }
    int vatChoiceIndex() const override { return vatChoiceIndex_; }
    std::string vatBaseText() const override { return vatBase_; }
    void setVatBaseText(const std::string &text) override { vatBase_ = text; }
    std::string slotText(Slot slot) const override;
    void writeSlot(Slot slot, std::string_view text) override;
    void showNotice(std::string_view text) override;

    bool noticeShown() const { return noticeShown_; }

private:
    std::string amount_;
    int sourceIndex_;
    int vatChoiceIndex_;
    std::string vatBase_;
    std::array<std::string, slotCount> slots_;
    bool noticeShown_ = false;
};

} // namespace tarvel
