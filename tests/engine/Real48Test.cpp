/*
 * Tests Real48, a six-byte real whose exponent byte 0 means zero, against the 80-bit Extended it
 * widens to and narrows from. Widening is exact. Narrowing rounds to 40 significant bits with ties
 * away from zero. Narrowing also turns both zeros and magnitudes below 2^-128 into six zero bytes,
 * and throws FloatOverflow from 2^127 up, including infinity and NaN. The last test ties each
 * built-in rate in RateSet to parseAmount of its decimal text.
 */
#include "FloatError.h"
#include "ParseAmount.h"
#include "RateSet.h"
#include "Real48.h"

#include <gtest/gtest.h>

#include <cstdint>

using tarvel::Extended;
using tarvel::Real48;

namespace {

// Builds an Extended from its raw sign-and-exponent word and its 64-bit significand, so inputs can
// sit exactly on rounding boundaries.
Extended ext(std::uint16_t signExponent, std::uint64_t significand)
{
    return Extended::fromBits(signExponent, significand);
}

// Narrows a value and returns its stored bytes, so results are compared byte for byte.
Real48::Bytes bytesOf(Extended x) { return Real48::fromExtended(x).bytes(); }

TEST(Real48, WidensExactly)
{
    // 20.6 as held: exponent 0x85 - 129 = 4, fraction 0x24CCCCCCCD.
    const Extended x = Real48::fromBytes({0x85, 0xCD, 0xCC, 0xCC, 0xCC, 0x24}).toExtended();
    // The extended exponent bias is 16383, so the held exponent 4 becomes 16387.
    EXPECT_EQ(x.signExponent(), 16383 + 4);
    // The held significand fills the top 40 bits and the low 24 bits are zero, so widening adds no
    // rounding.
    EXPECT_EQ(x.significand(), 0xA4CCCCCCCD000000u);

    const Extended minusFive = Real48::fromBytes({0x83, 0, 0, 0, 0, 0xA0}).toExtended();
    EXPECT_TRUE(minusFive.sameBits(-Extended::fromInt64(5)));

    // Exponent byte 0 means zero whatever the other bytes hold.
    EXPECT_TRUE(Real48::fromBytes({0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}).toExtended().sameBits(Extended()));
}

struct NarrowingCase {
    const char *name;
    Extended input;
    Real48::Bytes expected;
};

// Each NarrowingCase below becomes one named test instance.
class Narrowing : public testing::TestWithParam<NarrowingCase> {};

TEST_P(Narrowing, RoundsTiesAwayFromZero)
{
    EXPECT_EQ(bytesOf(GetParam().input), GetParam().expected) << GetParam().name;
}

// The extended exponent bias, used to place ext() inputs at chosen powers of two.
constexpr std::uint16_t bias = 16383;

// In "below tie", the 24 dropped bits are 0x7FFFFF, one short of half a last place, so the value
// rounds down. In "carry", all 40 kept bits are ones and the dropped part is exactly half, so
// rounding away from zero carries into a 41st bit and gives 2.
INSTANTIATE_TEST_SUITE_P(
    Real48, Narrowing,
    testing::Values(
        // 2^40 + 1 lies halfway between 2^40 and 2^40 + 2: away from zero.
        NarrowingCase{"2^40+1", Extended::fromInt64((std::int64_t{1} << 40) + 1),
                      {0xA9, 0x01, 0, 0, 0, 0}},
        NarrowingCase{"minus 2^40+1", -Extended::fromInt64((std::int64_t{1} << 40) + 1),
                      {0xA9, 0x01, 0, 0, 0, 0x80}},
        NarrowingCase{"2^40 exact", Extended::fromInt64(std::int64_t{1} << 40), {0xA9, 0, 0, 0, 0, 0}},
        // Just below the tie: down.
        NarrowingCase{"below tie", ext(bias + 40, 0x80000000007FFFFFu), {0xA9, 0, 0, 0, 0, 0}},
        // Carry out of the 40 bits: the exponent goes up.
        NarrowingCase{"carry", ext(bias, 0xFFFFFFFFFF800000u), {0x82, 0, 0, 0, 0, 0}},
        // Zeros: +0, -0 and magnitudes below 2^-128 give six zero bytes.
        NarrowingCase{"plus zero", Extended(), {0, 0, 0, 0, 0, 0}},
        NarrowingCase{"minus zero", -Extended(), {0, 0, 0, 0, 0, 0}},
        NarrowingCase{"minus 2^-130", ext(0x8000 | (bias - 130), 0x8000000000000000u), {0, 0, 0, 0, 0, 0}},
        NarrowingCase{"extended subnormal", ext(0, 0x0000000000000001u), {0, 0, 0, 0, 0, 0}},
        // 2^-128 is the smallest; just below it rounds up to it when the tie is reached.
        NarrowingCase{"2^-128", ext(bias - 128, 0x8000000000000000u), {1, 0, 0, 0, 0, 0}},
        NarrowingCase{"rounds up to 2^-128", ext(bias - 129, 0xFFFFFFFFFF800000u), {1, 0, 0, 0, 0, 0}},
        NarrowingCase{"largest", ext(bias + 126, 0xFFFFFFFFFF000000u), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}}),
    [](const testing::TestParamInfo<NarrowingCase> &param) {
        // gtest instance names may hold only letters, digits and underscores, so any other
        // character in a case name becomes '_'.
        std::string name;
        for (const char *c = param.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(Real48, NarrowingOverflows)
{
    // 2^127 itself is out of range, and 40 one-bits with an exact half dropped round up to it.
    // Infinity and NaN also report FloatOverflow rather than a separate error.
    const Extended tooLarge[] = {
        ext(bias + 127, 0x8000000000000000u),  // 2^127
        ext(bias + 126, 0xFFFFFFFFFF800000u),  // rounds up to 2^127
        ext(0x7FFF, 0x8000000000000000u),      // infinity
        ext(0xFFFF, 0xC000000000000000u),      // NaN
    };
    for (const Extended &x : tooLarge)
        EXPECT_THROW(Real48::fromExtended(x), tarvel::FloatOverflow) << std::hex << x.signExponent();
}

TEST(Real48, RoundTripsEveryValueItHolds)
{
    // These patterns include exponent bytes 1 and 0xFF and a set sign bit, and each must come back
    // unchanged through Extended.
    const Real48::Bytes samples[] = {
        {0x85, 0xCD, 0xCC, 0xCC, 0xCC, 0x24}, {0x01, 0, 0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0x7D, 0x12, 0x34, 0x56, 0x78, 0x9A}, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80},
    };
    for (const auto &b : samples)
        EXPECT_EQ(bytesOf(Real48::fromBytes(b).toExtended()), b);
}

// The built-in rates: each is parseAmount of its decimal text, bit for bit.
struct DefaultRate {
    tarvel::RateKind kind;
    int number;
    const char *text;
    Real48::Bytes bytes;
};

TEST(Real48, DefaultRatesAreTheirDecimalTextsBitForBit)
{
    using tarvel::RateKind;
    // Each rate is checked twice: parseAmount of its text must give these bytes, and the RateSet
    // default must equal them. So a default is the same as the user typing its text.
    const DefaultRate table[] = {
        {RateKind::Vat, 1, "20.6", {0x85, 0xCD, 0xCC, 0xCC, 0xCC, 0x24}},
        {RateKind::Vat, 2, "5.5", {0x83, 0x00, 0x00, 0x00, 0x00, 0x30}},
        {RateKind::Vat, 3, "2.1", {0x82, 0x66, 0x66, 0x66, 0x66, 0x06}},
        {RateKind::Vat, 4, "9.5", {0x84, 0x00, 0x00, 0x00, 0x00, 0x18}},
        {RateKind::Vat, 5, "30", {0x85, 0x00, 0x00, 0x00, 0x00, 0x70}},
        {RateKind::ProportionalDuty, 1, "3.6", {0x82, 0x66, 0x66, 0x66, 0x66, 0x66}},
        {RateKind::ProportionalDuty, 2, "2.4", {0x82, 0x9A, 0x99, 0x99, 0x99, 0x19}},
        {RateKind::ProportionalDuty, 3, "1.2", {0x81, 0x9A, 0x99, 0x99, 0x99, 0x19}},
        {RateKind::ProportionalDuty, 4, "0.6", {0x80, 0x9A, 0x99, 0x99, 0x99, 0x19}},
        {RateKind::ProportionalDuty, 5, "0.3", {0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}},
        {RateKind::Fee, 1, "5", {0x83, 0x00, 0x00, 0x00, 0x00, 0x20}},
        {RateKind::Fee, 2, "4", {0x83, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {RateKind::Fee, 3, "3", {0x82, 0x00, 0x00, 0x00, 0x00, 0x40}},
        {RateKind::Fee, 4, "2", {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {RateKind::Fee, 5, "1", {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {RateKind::Fee, 6, "0.5", {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {RateKind::Fee, 7, "0.3", {0x7F, 0x9A, 0x99, 0x99, 0x99, 0x19}},
        {RateKind::Fee, 8, "0.2", {0x7E, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {RateKind::Fee, 9, "0.1", {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    };
    const tarvel::RateSet rates;
    for (const DefaultRate &r : table) {
        EXPECT_EQ(tarvel::parseAmount(r.text).bytes(), r.bytes) << r.text;
        EXPECT_EQ(rates.rate(r.kind, r.number).bytes(), r.bytes) << r.text;
    }
}

} // namespace
