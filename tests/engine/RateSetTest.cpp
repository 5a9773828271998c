/*
 * Tests RateSet, the built-in table of VAT, proportional-duty and fee rates addressed by kind and
 * a 1-based number. It also covers the helpers that label VAT choices and find rates by their
 * stored names. The families hold five, five and nine rates, and numbers outside them throw
 * std::out_of_range for both reads and writes.
 */
#include "ParseAmount.h"
#include "RateSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

using tarvel::RateKind;
using tarvel::RateSet;

namespace {

TEST(RateSet, LabelsTheBuiltInVatChoicesFromTheirValues)
{
    const RateSet rates;
    // A label made from a rate is the value written as a nine-character, two-decimal money text
    // followed by " %".
    const char *expected[] = {"    20.60 %", "     5.50 %", "     2.10 %", "     9.50 %", "    30.00 %"};
    for (int i = 0; i < RateSet::vatCount; ++i)
        EXPECT_EQ(tarvel::vatLabelFromRate(rates.rate(RateKind::Vat, i + 1)), expected[i]) << i;
}

TEST(RateSet, LabelsFromATextKeepTheTextVerbatim)
{
    // A label made from a text is two spaces, the text as given, then " %". So the empty text
    // gives three spaces followed by %.
    EXPECT_EQ(tarvel::vatLabelFromText("20.6"), "  20.6 %");
    EXPECT_EQ(tarvel::vatLabelFromText("5,5"), "  5,5 %");
    EXPECT_EQ(tarvel::vatLabelFromText("    20.60"), "      20.60 %");
    EXPECT_EQ(tarvel::vatLabelFromText(""), "   %");
}

TEST(RateSet, ReplacesOneRateAtATime)
{
    RateSet rates;
    // Setting fee 9 changes only that slot; its neighbour and the other families keep their
    // built-in values.
    rates.setRate(RateKind::Fee, 9, tarvel::parseAmount("-5"));
    EXPECT_EQ(rates.rate(RateKind::Fee, 9), tarvel::parseAmount("-5"));
    EXPECT_EQ(rates.rate(RateKind::Fee, 8), tarvel::parseAmount("0.2"));
    EXPECT_EQ(rates.rate(RateKind::Vat, 5), tarvel::parseAmount("30"));
    rates.setRate(RateKind::Vat, 1, tarvel::Real48());
    EXPECT_TRUE(rates.rate(RateKind::Vat, 1).isZero());
}

TEST(RateSet, RejectsNumbersOutsideTheFamily)
{
    RateSet rates;
    EXPECT_THROW(rates.rate(RateKind::Vat, 0), std::out_of_range);
    EXPECT_THROW(rates.rate(RateKind::Vat, 6), std::out_of_range);
    EXPECT_THROW(rates.rate(RateKind::ProportionalDuty, 6), std::out_of_range);
    EXPECT_NO_THROW(rates.rate(RateKind::Fee, 9));
    EXPECT_THROW(rates.setRate(RateKind::Fee, 10, tarvel::Real48()), std::out_of_range);
}

TEST(RateSet, FindsRatesByTheirExactStoredNames)
{
    // 19 = 5 VAT + 5 duty + 9 fee slots, and each slot's own stored name must find that same slot.
    ASSERT_EQ(tarvel::rateOrder.size(), 19u);
    for (const tarvel::RateSlot &slot : tarvel::rateOrder)
        EXPECT_EQ(tarvel::findRateByStoredName(slot.storedName), &slot);

    const tarvel::RateSlot *third = tarvel::findRateByStoredName("Taux Emolument n\u00B03");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->kind, RateKind::Fee);
    EXPECT_EQ(third->number, 3);
    // Names must match byte for byte, so a look-alike ordinal sign, different case or a shortened
    // name are not found.
    EXPECT_EQ(tarvel::findRateByStoredName("Taux Emolument n\u00BA3"), nullptr); // ordinal indicator
    EXPECT_EQ(tarvel::findRateByStoredName("taux TVA 1"), nullptr);
    EXPECT_EQ(tarvel::findRateByStoredName("Taux Droit P 1"), nullptr);
    EXPECT_EQ(tarvel::findRateByStoredName("Left"), nullptr);
}

} // namespace
