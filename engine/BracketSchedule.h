#pragma once

#include "Display.h"
#include "RateSet.h"
#include "Real48.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvel {

struct Bracket {
    std::uint32_t lowerBound;                // francs; 0 for the first bracket
    std::optional<std::uint32_t> upperBound; // included; none for the top bracket
    std::string_view fullText;               // the width with two decimals; empty for the top
    Slot baseSlot;
    Slot feeSlot;
    std::string_view caption;                // the row's caption in the window, UTF-8

    std::optional<std::uint32_t> width() const
    {
        if (!upperBound) return std::nullopt;
        return *upperBound - lowerBound;
    }
};

struct BracketLine {
    Real48 base;
    Real48 fee;
    std::string baseText;
    std::string feeText;
};

inline constexpr std::size_t maxBrackets = 9;

struct ScheduleResult {
    std::array<BracketLine, maxBrackets> lineStorage{};
    std::size_t lineCount = 0; // 0 when the amount lies in no bracket
    Real48 total;
    bool noticeDue = false;

    std::span<const BracketLine> lines() const { return {lineStorage.data(), lineCount}; }
};

// A marginal-bracket scale: the amount is cut into consecutive brackets, each
// share charged at its own rate of the family, the charges added up. Every
// base, fee and running total is stored as Real48; each fee is
// percentageOf(rate, base) (Percentage.h).
class BracketSchedule {
public:
    // The five brackets of the proportional duty (Panel1..Panel10).
    static const BracketSchedule &proportionalDuty();
    // The nine brackets of the fees (Panel15..Panel32), with the notice.
    static const BracketSchedule &fees();

    // The computation alone: no display touched.
    ScheduleResult apply(Real48 amount, const RateSet &rates) const;

    // The computation, writing each bracket's base text then its fee text into
    // their slots the moment they are formed, then showing the notice when it
    // is due. Returns the total. A fault part-way leaves the slots written
    // before it with their new texts.
    Real48 applyAndShow(Real48 amount, const RateSet &rates, Display &display) const;

    std::span<const Bracket> brackets() const { return brackets_; }
    RateKind rateKind() const { return rateKind_; }

    // The top bracket's fee from which the notice is due (stored fee >= threshold).
    std::optional<std::uint32_t> noticeThreshold() const { return noticeThreshold_; }
    std::string_view noticeText() const { return noticeText_; }

private:
    BracketSchedule(std::span<const Bracket> brackets, RateKind rateKind,
                    std::optional<std::uint32_t> noticeThreshold, std::string_view noticeText);

    ScheduleResult run(Real48 amount, const RateSet &rates, Display *display) const;

    std::span<const Bracket> brackets_;
    RateKind rateKind_;
    std::optional<std::uint32_t> noticeThreshold_;
    std::string_view noticeText_;
};

} // namespace tarvel
