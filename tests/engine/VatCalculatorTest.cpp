/*
 * Tests computeVat, which turns a base text and a rate choice into right-aligned tax and total
 * texts using a RateSet. A table checks known results at each of the five choices; the remaining
 * tests cover choices out of range (no result, though the base is still parsed and can throw), a
 * rate changed with setRate, and bases whose tax or total cannot be formatted, which throw.
 */
#include "FloatError.h"
#include "ParseAmount.h"
#include "VatCalculator.h"

#include <gtest/gtest.h>

using tarvel::computeVat;
using tarvel::RateSet;

namespace {

struct VatCase {
    const char *base;
    int choice;
    const char *tax;
    const char *total;
};

TEST(VatCalculator, ComputesTaxAndTotalAtTheChosenRate)
{
    // The rates follow from the rows: choice 0 is 20.6% (100 gives 20.60), 1 is 5.5%, 2 is 2.1%, 3
    // is 9.5% (on 12), 4 is 30%. In the 0.125 row the tax is 0.02575, so the total is 0.15075,
    // shown as 0.15 rather than 0.13 + 0.03.
    const VatCase table[] = {
        {"100", 0, "    20.60", "   120.60"},
        {"1000", 4, "   300.00", "  1300.00"},
        {"252", 1, "    13.86", "   265.86"},
        {"", 0, "     0.00", "     0.00"},
        {"   252.00", 2, "     5.29", "   257.29"},
        {"-100", 0, "   -20.60", "  -120.60"},
        {"   888.00", 0, "   182.93", "  1070.93"},
        {"  3178.00", 0, "   654.67", "  3832.67"},
        {"12,5", 3, "     1.14", "    13.14"}, // read as 12
        // The total adds the unrounded tax to the unrounded base.
        {"0.125", 0, "     0.03", "     0.15"},
    };
    const RateSet rates;
    for (const VatCase &c : table) {
        const auto result = computeVat(c.base, c.choice, rates);
        ASSERT_TRUE(result) << c.base;
        EXPECT_EQ(result->taxText, c.tax) << c.base;
        EXPECT_EQ(result->totalText, c.total) << c.base;
    }
}

TEST(VatCalculator, GivesNoResultOutsideTheFiveChoicesButStillReadsTheBase)
{
    const RateSet rates;
    for (int choice : {-1, 5, 7, -2147483647 - 1, 2147483647})
        EXPECT_FALSE(computeVat("100", choice, rates)) << choice;
    // The base is read before the choice is checked, so an overflowing base throws even with
    // choice -1.
    EXPECT_THROW(computeVat("1e39", -1, rates), tarvel::FloatOverflow);
}

TEST(VatCalculator, UsesTheRateOfTheMoment)
{
    RateSet rates;
    // Rate 1 of the Vat kind is the one choice 0 uses.
    rates.setRate(tarvel::RateKind::Vat, 1, tarvel::parseAmount("19.6"));
    const auto result = computeVat("100", 0, rates);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->taxText, "    19.60");
    EXPECT_EQ(result->totalText, "   119.60");
}

TEST(VatCalculator, FailsWhereAFigureCannotBeShown)
{
    const RateSet rates;
    // At 20.6% the tax is 2.06e14, but the total of 1.206e15 cannot be formatted; 7e14 gives a
    // total of 8.442e14, which can.
    EXPECT_THROW(computeVat("1e15", 0, rates), tarvel::FloatInvalidOperation);  // the tax shows, the total not
    EXPECT_THROW(computeVat("8e14", 4, rates), tarvel::FloatInvalidOperation); // 8e14 + 2.4e14
    EXPECT_NO_THROW(computeVat("7e14", 0, rates));
}

} // namespace
