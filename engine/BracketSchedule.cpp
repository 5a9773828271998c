#include "BracketSchedule.h"

#include "MoneyText.h"
#include "Percentage.h"

namespace tarvel {

namespace {

constexpr std::string_view zeroText = "0.00"; // brackets above the amount

// The captions are the window's row captions, as they have always read: the
// first duty bracket says "de 1" though it begins at 0, and the fee captions
// mix both ways of writing thousands and decimals.
constexpr std::array<Bracket, 5> proportionalDutyBrackets{{
    {0, 7000, "7000.00", Slot::Panel1, Slot::Panel6, "Tranche de 1 à 7 000 Fr :"},
    {7000, 14000, "7000.00", Slot::Panel2, Slot::Panel7, "Tranche de 7 000,01 à 14 000 Fr :"},
    {14000, 26000, "12000.00", Slot::Panel3, Slot::Panel8, "Tranche de 14 000,01 à 26 000 Fr :"},
    {26000, 60000, "34000.00", Slot::Panel4, Slot::Panel9, "Tranche de 26 000,01 à 60 000 Fr :"},
    {60000, std::nullopt, "", Slot::Panel5, Slot::Panel10, "Tranche au dessus de 60 000 Fr :"},
}};

constexpr std::array<Bracket, 9> feeBrackets{{
    {0, 19800, "19800.00", Slot::Panel15, Slot::Panel24, "De 0 à 19 800 F"},
    {19800, 39600, "19800.00", Slot::Panel16, Slot::Panel25, "De 19800.01 à 39 600 F"},
    {39600, 59400, "19800.00", Slot::Panel17, Slot::Panel26, "De 39 600.01 à 59 400 F"},
    {59400, 99000, "39600.00", Slot::Panel18, Slot::Panel27, "De 59 400.01 à 99 000 F"},
    {99000, 198000, "99000.00", Slot::Panel19, Slot::Panel28, "De 99 000.01 à 198 000 F"},
    {198000, 990000, "792000.00", Slot::Panel20, Slot::Panel29, "De 198 000.01 à 990 000 F"},
    {990000, 4950000, "3960000.00", Slot::Panel21, Slot::Panel30, "De 990 000.01 à 4 950 000 F"},
    {4950000, 9900000, "4950000.00", Slot::Panel22, Slot::Panel31, "De 4 950 000.01 à 9 900 000 F"},
    {9900000, std::nullopt, "", Slot::Panel23, Slot::Panel32, "Au dessus de 9 900 000 F"},
}};

constexpr std::uint32_t feeNoticeThreshold = 22000;
constexpr std::string_view feeNoticeText =
    "Au delà de 22.000 F l'émolument est représenté par un multiple de l'unité de base "
    "prévu aux articles 13 et 14 du tarif.";

Extended whole(std::uint32_t francs) { return Extended::fromInt64(francs); }

// The index of the bracket that holds the amount; the amount is not negative.
std::size_t bracketHolding(std::span<const Bracket> brackets, Extended amount)
{
    std::size_t m = 0;
    while (m + 1 < brackets.size() && amount > whole(*brackets[m].upperBound))
        ++m;
    return m;
}

// Where a bracket lies from the amount: below it (passed whole), holding it,
// or above it (taking nothing).
enum class Place { PassedWhole, HoldsAmount, Above };

// The base taken in a bracket that the amount reaches, stored: its width (a
// whole number below 2^32, held exactly) when passed whole, else the amount
// above its lower bound, or the amount itself, unchanged, in the first bracket.
Real48 baseTaken(const Bracket &bracket, Place place, Real48 amount)
{
    if (place == Place::PassedWhole)
        return Real48::fromExtended(whole(*bracket.width()));
    if (bracket.lowerBound == 0)
        return amount;
    return Real48::fromExtended(amount.toExtended() - whole(bracket.lowerBound));
}

// A bracket passed whole shows its full text, not the padded money text.
std::string baseTextOf(const Bracket &bracket, Place place, Real48 base)
{
    switch (place) {
    case Place::PassedWhole: return std::string(bracket.fullText);
    case Place::HoldsAmount: return MoneyText(base.toExtended());
    case Place::Above: break;
    }
    return std::string(zeroText);
}

void show(Display *display, Slot slot, std::string_view text)
{
    if (display)
        display->writeSlot(slot, text);
}

} // namespace

const BracketSchedule &BracketSchedule::proportionalDuty()
{
    static const BracketSchedule schedule(proportionalDutyBrackets, RateKind::ProportionalDuty,
                                          std::nullopt, {});
    return schedule;
}

const BracketSchedule &BracketSchedule::fees()
{
    static const BracketSchedule schedule(feeBrackets, RateKind::Fee, feeNoticeThreshold, feeNoticeText);
    return schedule;
}

BracketSchedule::BracketSchedule(std::span<const Bracket> brackets, RateKind rateKind,
                                 std::optional<std::uint32_t> noticeThreshold, std::string_view noticeText)
    : brackets_(brackets), rateKind_(rateKind), noticeThreshold_(noticeThreshold), noticeText_(noticeText)
{
}

ScheduleResult BracketSchedule::apply(Real48 amount, const RateSet &rates) const
{
    return run(amount, rates, nullptr);
}

Real48 BracketSchedule::applyAndShow(Real48 amount, const RateSet &rates, Display &display) const
{
    const ScheduleResult result = run(amount, rates, &display);
    if (result.noticeDue)
        display.showNotice(noticeText_);
    return result.total;
}

ScheduleResult BracketSchedule::run(Real48 amount, const RateSet &rates, Display *display) const
{
    ScheduleResult result;
    if (amount.toExtended() < Extended())
        return result; // below every bracket

    const std::size_t m = bracketHolding(brackets_, amount.toExtended());
    result.lineCount = brackets_.size();
    for (std::size_t j = 0; j < brackets_.size(); ++j) {
        const Bracket &bracket = brackets_[j];
        const Place place = j < m ? Place::PassedWhole : j == m ? Place::HoldsAmount : Place::Above;
        BracketLine &line = result.lineStorage[j];
        if (place != Place::Above) {
            const Real48 rate = rates.rate(rateKind_, static_cast<int>(j + 1));
            line.base = baseTaken(bracket, place, amount);
            line.fee = Real48::fromExtended(percentageOf(rate, line.base));
            result.total = Real48::fromExtended(line.fee.toExtended() + result.total.toExtended());
        }
        line.baseText = baseTextOf(bracket, place, line.base);
        show(display, bracket.baseSlot, line.baseText);
        line.feeText = place == Place::Above ? std::string(zeroText) : MoneyText(line.fee.toExtended());
        show(display, bracket.feeSlot, line.feeText);
    }
    result.noticeDue = m + 1 == brackets_.size() && noticeThreshold_
                       && result.lineStorage[m].fee.toExtended() >= whole(*noticeThreshold_);
    return result;
}

} // namespace tarvel
