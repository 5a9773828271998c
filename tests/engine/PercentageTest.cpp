#include "ExtendedTestSupport.h"
#include "ParseAmount.h"
#include "Percentage.h"
#include "PowersOfTen.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using namespace testsupport;

struct PercentageCase {
    const char *rate;
    const char *base;
    Extended expected; // (rate x 0.01L) x base on the x87 unit
};

TEST(Percentage, MultipliesTheRateByOneHundredthBeforeTheBase)
{
    // Each case rounds otherwise in the order rate x (0.01 x base).
    const PercentageCase table[] = {
        {"3.6", "7000", bits(0x4006, 0xFBFFFFFFFF8FFFFF)},   // the first duty bracket, whole
        {"0.3", "40000", bits(0x4005, 0xF0000000009FFFFF)},  // the top duty bracket at 100000
        {"0.19", "85", bits(0x3FFC, 0xA5604189377FFFFF)},    // stores one unit lower
        {"0.93", "12000", bits(0x4005, 0xDF333333337FFFFF)}, // stores one unit lower
    };
    for (const PercentageCase &c : table) {
        const Real48 rate = parseAmount(c.rate);
        const Real48 base = parseAmount(c.base);
        EXPECT_EQ(hexBits(percentageOf(rate, base)), hexBits(c.expected)) << c.rate << " % of " << c.base;
        const Extended otherOrder = rate.toExtended() * (oneHundredth() * base.toExtended());
        EXPECT_NE(hexBits(otherOrder), hexBits(c.expected)) << c.rate << " % of " << c.base;
    }
}

} // namespace
} // namespace tarvel
