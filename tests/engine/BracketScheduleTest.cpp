/*
 * Checks the two bracket schedules, the proportional duty's five brackets and the fees' nine,
 * against the default rates unless a test changes them. applyAndShow writes each bracket's base
 * text and then its fee text to that bracket's display slots, bracket by bracket, adds the notice
 * last when due, and returns the total; apply works out the same lines, total and notice flag
 * without a display. A RecordingDisplay keeps the events in order, so each check covers both what
 * is shown and when. Further tests cover negative amounts, figures too large to show, changed
 * rates and the exact stored value of a fee.
 */
#include "BracketSchedule.h"
#include "FloatError.h"
#include "MoneyText.h"
#include "ParseAmount.h"
#include "RecordingDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using tarvel::BracketSchedule;
using tarvel::parseAmount;
using tarvel::RateSet;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>; // (base text, fee text) per bracket

// One row of a schedule table: the amount as typed, the expected base and fee texts of each
// bracket, the total as MoneyText prints it, and whether the notice is due.
struct ScheduleCase {
    const char *amount;
    Pairs lines;
    const char *total;
    bool notice = false;
};

// Rebuilds the event list applyAndShow should produce, taking the slot names from the schedule
// itself so that only the texts come from the table.
std::vector<RecordingDisplay::Event> expectedEvents(const BracketSchedule &schedule, const ScheduleCase &c)
{
    std::vector<RecordingDisplay::Event> events;
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
        events.push_back({std::string(tarvel::slotName(schedule.brackets()[k].baseSlot)), c.lines[k].first});
        events.push_back({std::string(tarvel::slotName(schedule.brackets()[k].feeSlot)), c.lines[k].second});
    }
    if (c.notice)
        events.push_back({"notice", std::string(schedule.noticeText())});
    return events;
}

void expectShows(const BracketSchedule &schedule, const ScheduleCase &c)
{
    const RateSet rates;
    RecordingDisplay display;
    // The same amount text is parsed again for apply below, so both paths start from equal values.
    const tarvel::Real48 total = schedule.applyAndShow(parseAmount(c.amount), rates, display);
    EXPECT_EQ(display.events, expectedEvents(schedule, c)) << c.amount;
    EXPECT_EQ(tarvel::MoneyText(total.toExtended()), c.total) << c.amount;

    // apply computes the same lines without touching a display.
    const tarvel::ScheduleResult result = schedule.apply(parseAmount(c.amount), rates);
    ASSERT_EQ(result.lines().size(), c.lines.size()) << c.amount;
    for (std::size_t k = 0; k < c.lines.size(); ++k) {
        EXPECT_EQ(result.lines()[k].baseText, c.lines[k].first) << c.amount << " bracket " << k + 1;
        EXPECT_EQ(result.lines()[k].feeText, c.lines[k].second) << c.amount << " bracket " << k + 1;
    }
    // The totals are compared as stored values, not texts, so the two paths must agree to the last
    // bit.
    EXPECT_EQ(result.total, total);
    EXPECT_EQ(result.noticeDue, c.notice) << c.amount;
}

// Brackets the amount does not reach show unpadded zeros; only the bracket where the amount ends
// gets padded texts, while brackets filled completely show unpadded bases, as "7000.00" against "
// 7000.00" in the row for 7000.
const std::pair<std::string, std::string> above{"0.00", "0.00"};

TEST(ProportionalDuty, ShowsEveryBracketAtAndAroundItsBounds)
{
    // Worked rows: 20000 takes 7000 at 3.6 %, 7000 at 2.4 % and the remaining 6000 at 1.2 %, so
    // 252 + 168 + 72 = 492; 53.805 shows its base rounded to 53.81, and 53.805 × 3.6 % = 1.93698
    // shows as 1.94.
    const ScheduleCase table[] = {
        {"0", {{"     0.00", "     0.00"}, above, above, above, above}, "     0.00"},
        {"", {{"     0.00", "     0.00"}, above, above, above, above}, "     0.00"},
        {"7000", {{"  7000.00", "   252.00"}, above, above, above, above}, "   252.00"},
        {"7000.01", {{"7000.00", "   252.00"}, {"     0.01", "     0.00"}, above, above, above}, "   252.00"},
        {"14000", {{"7000.00", "   252.00"}, {"  7000.00", "   168.00"}, above, above, above}, "   420.00"},
        {"20000",
         {{"7000.00", "   252.00"}, {"7000.00", "   168.00"}, {"  6000.00", "    72.00"}, above, above},
         "   492.00"},
        {"53.805", {{"    53.81", "     1.94"}, above, above, above, above}, "     1.94"},
        {"60000",
         {{"7000.00", "   252.00"}, {"7000.00", "   168.00"}, {"12000.00", "   144.00"},
          {" 34000.00", "   204.00"}, above},
         "   768.00"},
        {"60000.01",
         {{"7000.00", "   252.00"}, {"7000.00", "   168.00"}, {"12000.00", "   144.00"},
          {"34000.00", "   204.00"}, {"     0.01", "     0.00"}},
         "   768.00"},
        {"100000",
         {{"7000.00", "   252.00"}, {"7000.00", "   168.00"}, {"12000.00", "   144.00"},
          {"34000.00", "   204.00"}, {" 40000.00", "   120.00"}},
         "   888.00"},
        // 2^40 + 1 is held as 2^40 + 2.
        {"1099511627777",
         {{"7000.00", "   252.00"}, {"7000.00", "   168.00"}, {"12000.00", "   144.00"},
          {"34000.00", "   204.00"}, {"1099511567778.00", "3298534703.34"}},
         "3298535471.34"},
    };
    for (const ScheduleCase &c : table)
        expectShows(BracketSchedule::proportionalDuty(), c);
}

TEST(FeeSchedule, ShowsEveryBracketAndTheNoticeFromTheThreshold)
{
    // The eight lower fee brackets filled completely; withTop appends the ninth with the base and
    // fee a row reaches above 9 900 000.
    const Pairs whole8 = {{"19800.00", "   990.00"}, {"19800.00", "   792.00"},  {"19800.00", "   594.00"},
                          {"39600.00", "   792.00"}, {"99000.00", "   990.00"},  {"792000.00", "  3960.00"},
                          {"3960000.00", " 11880.00"}, {"4950000.00", "  9900.00"}};
    const auto withTop = [&](std::string base, std::string fee) {
        Pairs p = whole8;
        p.emplace_back(std::move(base), std::move(fee));
        return p;
    };
    // For 100000 the fifth bracket takes the 1000 above 99000 at 1 %, so 990 + 792 + 594 + 792 +
    // 10 = 3178. The notice follows the stored top fee: 31899999 leaves 21999999 at 0.1 %, just
    // under 22000, and gets none, while 31900000 gives exactly 22000 and gets it.
    const ScheduleCase table[] = {
        {"0", {{"     0.00", "     0.00"}, above, above, above, above, above, above, above, above}, "     0.00"},
        {"19800", {{" 19800.00", "   990.00"}, above, above, above, above, above, above, above, above}, "   990.00"},
        {"19800.01",
         {{"19800.00", "   990.00"}, {"     0.01", "     0.00"}, above, above, above, above, above, above, above},
         "   990.00"},
        {"100000",
         {{"19800.00", "   990.00"}, {"19800.00", "   792.00"}, {"19800.00", "   594.00"},
          {"39600.00", "   792.00"}, {"  1000.00", "    10.00"}, above, above, above, above},
         "  3178.00"},
        {"1000000",
         {{"19800.00", "   990.00"}, {"19800.00", "   792.00"}, {"19800.00", "   594.00"},
          {"39600.00", "   792.00"}, {"99000.00", "   990.00"}, {"792000.00", "  3960.00"},
          {" 10000.00", "    30.00"}, above, above},
         "  8148.00"},
        {"9900000",
         {{"19800.00", "   990.00"}, {"19800.00", "   792.00"}, {"19800.00", "   594.00"},
          {"39600.00", "   792.00"}, {"99000.00", "   990.00"}, {"792000.00", "  3960.00"},
          {"3960000.00", " 11880.00"}, {"4950000.00", "  9900.00"}, above},
         " 29898.00"},
        {"10000000", withTop("100000.00", "   100.00"), " 29998.00"},
        // The stored top fee 21999.999 shows as 22000.00 but is below the threshold.
        {"31899999", withTop("21999999.00", " 22000.00"), " 51898.00"},
        {"31900000", withTop("22000000.00", " 22000.00"), " 51898.00", true},
        {"40000000", withTop("30100000.00", " 30100.00"), " 59998.00", true},
    };
    for (const ScheduleCase &c : table)
        expectShows(BracketSchedule::fees(), c);
}

TEST(BracketSchedules, NegativeAmountsLieInNoBracket)
{
    const RateSet rates;
    // Both schedules treat any negative amount alike: no slot written, a zero total, no lines and
    // no notice, even where the magnitude alone would pass the fee threshold.
    for (const BracketSchedule *schedule : {&BracketSchedule::proportionalDuty(), &BracketSchedule::fees()}) {
        RecordingDisplay display;
        const tarvel::Real48 total = schedule->applyAndShow(parseAmount("-1"), rates, display);
        EXPECT_TRUE(display.events.empty());
        EXPECT_TRUE(total.isZero());
        EXPECT_FALSE(schedule->apply(parseAmount("-40000000"), rates).noticeDue);
        EXPECT_TRUE(schedule->apply(parseAmount("-0.01"), rates).lines().empty());
    }
}

TEST(BracketSchedules, AFigureTooLargeToShowStopsAfterTheSlotsBeforeIt)
{
    const RateSet rates;
    RecordingDisplay display;
    // Each bracket's base and fee are worked out before either is written, so the duty shows its
    // first four brackets in full and nothing of the fifth; fee slots Panel6 to Panel9 follow base
    // slots Panel1 to Panel4.
    EXPECT_THROW(BracketSchedule::proportionalDuty().applyAndShow(parseAmount("1e15"), rates, display),
                 tarvel::FloatInvalidOperation);
    const std::vector<std::string> written = {"Panel1", "Panel6", "Panel2", "Panel7",
                                              "Panel3", "Panel8", "Panel4", "Panel9"};
    EXPECT_EQ(display.order(), written);

    RecordingDisplay fees;
    EXPECT_THROW(BracketSchedule::fees().applyAndShow(parseAmount("1e15"), rates, fees),
                 tarvel::FloatInvalidOperation);
    // The fees stop the same way after their eight lower brackets, sixteen events, the last one
    // being the eighth fee.
    EXPECT_EQ(fees.events.size(), 16u);
    EXPECT_EQ(fees.textOf("Panel31"), "  9900.00");
}

TEST(BracketSchedules, UseTheRatesOfTheMomentButKeepTheirFullTexts)
{
    RateSet rates;
    // With 10 % on the first bracket and -1 % on the fifth, 70000 gives 700 + 168 + 144 + 204 -
    // 100 = 1116; a negative rate is applied as given.
    rates.setRate(tarvel::RateKind::ProportionalDuty, 1, parseAmount("10"));
    rates.setRate(tarvel::RateKind::ProportionalDuty, 5, parseAmount("-1"));
    RecordingDisplay display;
    const tarvel::Real48 total = BracketSchedule::proportionalDuty().applyAndShow(parseAmount("70000"), rates, display);
    EXPECT_EQ(display.textOf("Panel1"), "7000.00");
    EXPECT_EQ(display.textOf("Panel6"), "   700.00");
    EXPECT_EQ(display.textOf("Panel10"), "  -100.00");
    EXPECT_EQ(tarvel::MoneyText(total.toExtended()), "  1116.00");
}

TEST(BracketSchedules, StoreEachFeeAsTheRateTimesOneHundredthTimesTheBase)
{
    // The x87's (rate x 0.01L) x base; rate x (0.01 x base) stores one unit higher.
    RateSet rates;
    rates.setRate(tarvel::RateKind::ProportionalDuty, 1, parseAmount("0.19"));
    rates.setRate(tarvel::RateKind::ProportionalDuty, 3, parseAmount("0.93"));
    // Builds each expected fee from exact extended-precision bits, so a result one unit off in the
    // last place fails.
    const auto stored = [](std::uint16_t signExponent, std::uint64_t significand) {
        return tarvel::Real48::fromExtended(tarvel::Extended::fromBits(signExponent, significand));
    };
    const BracketSchedule &duty = BracketSchedule::proportionalDuty();
    EXPECT_EQ(duty.apply(parseAmount("85"), rates).lines()[0].fee, stored(0x3FFC, 0xA5604189377FFFFF));
    EXPECT_EQ(duty.apply(parseAmount("30000"), rates).lines()[2].fee, stored(0x4005, 0xDF333333337FFFFF));
}

TEST(BracketSchedules, AHugeRateOverflowsWhenItsFeeIsStored)
{
    RateSet rates;
    // 19800 at 1e38 % is far beyond what a stored fee holds; the error comes before the first
    // bracket's base is written, so the display stays empty.
    rates.setRate(tarvel::RateKind::Fee, 1, parseAmount("1e38"));
    RecordingDisplay display;
    EXPECT_THROW(BracketSchedule::fees().applyAndShow(parseAmount("19800"), rates, display), tarvel::FloatOverflow);
    EXPECT_TRUE(display.events.empty());
}

} // namespace
