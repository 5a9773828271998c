/*
 * Tests RateTexts, which holds a RateSet together with the labels of the VAT choices and applies a
 * rate's text, either typed or read from storage. An applied text sets the rate to parseAmount of
 * the text, and for a VAT slot it also sets that slot's label from the text as given. Other slots
 * get no label. The two origins differ only in what counts as no text: an empty typed text and a
 * stored "0" are ignored. A text too large to hold throws and leaves both rate and label as they
 * were.
 */
#include "FloatError.h"
#include "ParseAmount.h"
#include "RateTexts.h"

#include <gtest/gtest.h>

#include <string>

using tarvel::FloatError;
using tarvel::parseAmount;
using tarvel::RateKind;
using tarvel::rateOrder;
using tarvel::RateSet;
using tarvel::RateSlot;
using tarvel::RateTexts;

namespace {

// In rateOrder, index 1 is VAT choice 2 and index 5 is the first proportional duty, as the kinds
// and numbers checked below show.
const RateSlot &vat2 = rateOrder[1];
const RateSlot &duty1 = rateOrder[5];

enum class Origin { Typed, Stored };

struct Case {
    const char *name;
    Origin origin;
    std::string text;
    bool applied;
    std::string rate;  // the rate's text as parseAmount reads it, if applied
    std::string label; // VAT choice 2's label, if applied
};

// The one rule, and what counts as no text for each origin.
const Case cases[] = {
    {"typed comma", Origin::Typed, "5,5", true, "5", "  5,5 %"},
    {"typed point", Origin::Typed, "19.6", true, "19.6", "  19.6 %"},
    {"typed zero", Origin::Typed, "0", true, "0", "  0 %"},
    {"typed empty", Origin::Typed, "", false, "", ""},
    {"stored text", Origin::Stored, "5,5", true, "5", "  5,5 %"},
    {"stored empty", Origin::Stored, "", true, "0", "   %"},
    {"stored zero", Origin::Stored, "0", false, "", ""},
    {"stored zero with a blank", Origin::Stored, " 0", true, "0", "   0 %"},
};

TEST(RateTexts, StartsFromTheBuiltInRatesLabelledByTheirValues)
{
    const RateTexts texts;
    for (int item = 0; item < RateSet::vatCount; ++item) {
        EXPECT_EQ(texts.rates().rate(RateKind::Vat, item + 1), RateSet().rate(RateKind::Vat, item + 1));
        EXPECT_EQ(texts.vatLabel(item), tarvel::vatLabelFromRate(RateSet().rate(RateKind::Vat, item + 1)));
    }
    EXPECT_EQ(texts.vatLabel(0), "    20.60 %");
}

TEST(RateTexts, AppliesATextToTheRateAndItsLabel)
{
    for (const Case &c : cases) {
        RateTexts texts;
        // Each case starts from a fresh RateTexts, so every case runs against the built-in rates
        // alone.
        const bool applied = c.origin == Origin::Typed ? texts.applyTyped(vat2, c.text) : texts.applyStored(vat2, c.text);
        EXPECT_EQ(applied, c.applied) << c.name;
        // A fresh RateTexts gives the expected state for every slot that the case must leave
        // alone.
        const RateTexts untouched;
        if (c.applied) {
            // A comma ends the number, so "5,5" sets the rate to 5 while the label keeps "5,5".
            EXPECT_EQ(texts.rates().rate(RateKind::Vat, 2), parseAmount(c.rate)) << c.name;
            EXPECT_EQ(texts.vatLabel(1), c.label) << c.name;
        } else {
            EXPECT_EQ(texts.rates().rate(RateKind::Vat, 2), untouched.rates().rate(RateKind::Vat, 2)) << c.name;
            EXPECT_EQ(texts.vatLabel(1), untouched.vatLabel(1)) << c.name;
        }
        // Nothing else moves.
        EXPECT_EQ(texts.vatLabel(0), untouched.vatLabel(0)) << c.name;
        EXPECT_EQ(texts.rates().rate(RateKind::Vat, 1), untouched.rates().rate(RateKind::Vat, 1)) << c.name;
    }
}

TEST(RateTexts, OtherRatesHaveNoLabel)
{
    RateTexts texts;
    // The duty rate is set from the text, yet the VAT labels are equal to a fresh set's.
    EXPECT_TRUE(texts.applyTyped(duty1, "1,5"));
    EXPECT_EQ(texts.rates().rate(RateKind::ProportionalDuty, 1), parseAmount("1"));
    EXPECT_EQ(texts.vatLabels(), RateTexts().vatLabels());
}

// A text too large for a Real48 raises the overflow and changes nothing.
TEST(RateTexts, ATextTooLargeChangesNothing)
{
    // Each origin gets its own fresh RateTexts, so a change left by one origin cannot hide in the
    // other's check.
    for (const Origin origin : {Origin::Typed, Origin::Stored}) {
        RateTexts texts;
        EXPECT_THROW(origin == Origin::Typed ? texts.applyTyped(vat2, "1e39") : texts.applyStored(vat2, "1e39"),
                     FloatError);
        EXPECT_EQ(texts.rates().rate(RateKind::Vat, 2), RateSet().rate(RateKind::Vat, 2));
        EXPECT_EQ(texts.vatLabel(1), RateTexts().vatLabel(1));
    }
}

} // namespace
