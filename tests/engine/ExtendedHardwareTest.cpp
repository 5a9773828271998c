// The software extended arithmetic against the x87 unit, bit for bit, on a
// seeded random sample. The hardware runs with every exception masked (the
// Linux default) and its flags tell which fault the software must raise:
// invalid, else zero-divide, else overflow, else the same bits. A NaN result
// (from a NaN operand, which the software rejects) counts as invalid.
//
// The seed is printed; TARVEL_EXTENDED_SEED=<number> replays or varies it.

#include "ExtendedSampler.h"
#include "ExtendedTestSupport.h"
#include "X87LongDouble.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

namespace tarvel {
namespace {

using namespace testsupport;

#if LDBL_MANT_DIG == 64 && defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
// Set only when long double has a 64-bit significand, as the x87 80-bit format does, and the three
// exception flags the outcome mapping reads are defined.
#define TARVEL_HAS_X87_LONG_DOUBLE 1
#else
#define TARVEL_HAS_X87_LONG_DOUBLE 0
#endif

// Everything below but the skip serves the comparison with the x87 unit.
#if TARVEL_HAS_X87_LONG_DOUBLE

// Sanitised and unoptimised builds run a smaller sample.
#if defined(__SANITIZE_ADDRESS__)
constexpr int sanitizerDivisor = 2;
#else
// Used when the build is not sanitised.
constexpr int sanitizerDivisor = 1;
#endif
#if defined(__OPTIMIZE__)
constexpr int optimizationDivisor = 1;
#else
// The divisors multiply, so an unoptimised ASan build runs 2 * 4 = 8 times fewer samples, for
// example 600000 / 8 = 75000 binary samples.
constexpr int optimizationDivisor = 4;
#endif
constexpr int sampleDivisor = sanitizerDivisor * optimizationDivisor;

constexpr int binarySamples = 600000 / sampleDivisor;
constexpr int conversionSamples = 400000 / sampleDivisor;
constexpr int comparisonSamples = 400000 / sampleDivisor;
// Beyond this many, mismatches are still counted but produce no message of their own.
constexpr int maxReportedMismatches = 20;

// The function-local static reads the environment and prints the seed once per process, on the
// first call. strtoull with base 0 accepts decimal, 0x hex or leading-0 octal, and text it cannot
// parse yields 0. The default applies only when the variable is unset.
std::uint64_t sampleSeed()
{
    static const std::uint64_t seed = [] {
        const char *text = std::getenv("TARVEL_EXTENDED_SEED");
        const std::uint64_t chosen = text != nullptr ? std::strtoull(text, nullptr, 0) : 0x7A12E1ED;
        std::cout << "[ seed     ] TARVEL_EXTENDED_SEED=" << chosen << '\n';
        return chosen;
    }();
    return seed;
}

// Each test draws from its own stream, so that one replays alone.
ExtendedSampler samplerFor(std::uint64_t stream)
{
    ::testing::Test::RecordProperty("seed", std::to_string(sampleSeed()));
    // Mixing the seed with a large odd multiplier (wrapping mod 2^64) plus the stream number gives
    // each test a distinct sampler. Streams 0 to 3 are the operations, and 10 to 12 are the
    // conversion and comparison tests.
    return ExtendedSampler(sampleSeed() * 0x9E3779B97F4A7C15u + stream);
}

// Counts the mismatches, reports the first ones, fails at the end.
class MismatchLog {
public:
    // describe is a callable, so the message text is built only for mismatches that are reported.
    template <typename Describe>
    void record(Describe describe)
    {
        if (++count_ <= maxReportedMismatches)
            ADD_FAILURE() << describe();
    }
    // Runs when the test body ends and fails once with the total, so the report includes a count
    // of mismatches the log did not print.
    ~MismatchLog() { EXPECT_EQ(count_, 0) << "mismatches, seed " << sampleSeed(); }

private:
    int count_ = 0;
};

// The reads below take 10 bytes: eight of significand, then two of sign and exponent.
static_assert(sizeof(long double) >= 10);

// Takes the x87 layout from memory. A result with an all-ones exponent and a significand other
// than the integer bit alone is a NaN and maps to invalid, while infinity stays a value.
Outcome outcomeOfBits(long double z)
{
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &z, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char *>(&z) + 8, sizeof signExponent);
    if ((signExponent & 0x7FFF) == 0x7FFF && significand != Extended::integerBit)
        return invalid; // a NaN came out
    return value(signExponent, significand);
}

// Flags are read in priority order, invalid first. With the unit masked, an overflow leaves an
// infinity in z, but the expected outcome is the overflow fault, not those bits.
Outcome outcomeOfFlags(int flags, long double z)
{
    if ((flags & FE_INVALID) != 0)
        return invalid;
    if ((flags & FE_DIVBYZERO) != 0)
        return zeroDivide;
    if ((flags & FE_OVERFLOW) != 0)
        return overflow;
    return outcomeOfBits(z);
}

long double applyOnHardware(BinaryOperation operation, long double a, long double b)
{
    switch (operation) {
    case BinaryOperation::Add: return a + b;
    case BinaryOperation::Subtract: return a - b;
    case BinaryOperation::Multiply: return a * b;
    case BinaryOperation::Divide: return a / b;
    }
    // Reached only for an operation outside the four cases.
    return 0;
}

Extended applyInSoftware(BinaryOperation operation, Extended a, Extended b)
{
    switch (operation) {
    case BinaryOperation::Add: return a + b;
    case BinaryOperation::Subtract: return a - b;
    case BinaryOperation::Multiply: return a * b;
    case BinaryOperation::Divide: return a / b;
    }
    return Extended();
}

// Volatile operands and result keep the operation at run time, between the
// clearing and the reading of the flags.
Outcome hardwareOutcome(BinaryOperation operation, Extended a, Extended b)
{
    volatile long double va = toLongDouble(a);
    volatile long double vb = toLongDouble(b);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile long double vz = applyOnHardware(operation, va, vb);
    // Inexact and underflow are not read, so rounded and tiny results are compared by their bits
    // alone.
    const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    return outcomeOfFlags(flags, vz);
}

// llrintl rounds in the current mode, ties to even by default, matching toInt64. An out-of-range
// value or NaN raises FE_INVALID and leaves no usable result, so that case becomes invalidInteger.
IntOutcome hardwareToInt64(Extended x)
{
    volatile long double vx = toLongDouble(x);
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile long long result = llrintl(vx);
    if (std::fetestexcept(FE_INVALID) != 0)
        return invalidInteger;
    return integer(result);
}

// No flags are read: every int64 converts exactly into a 64-bit significand.
Outcome hardwareFromInt64(std::int64_t value)
{
    volatile std::int64_t vi = value;
    volatile long double vz = static_cast<long double>(vi);
    return outcomeOfBits(vz);
}

// An invalid result sets only the first field, so any two invalid orderings compare equal under
// the defaulted ==.
struct Ordering {
    bool invalid = false;
    bool equal = false;
    bool less = false;
    bool lessOrEqual = false;

    friend bool operator==(const Ordering &, const Ordering &) = default;
};

std::string describe(const Ordering &o)
{
    if (o.invalid)
        return "invalid";
    return std::string("== ") + (o.equal ? "1" : "0") + ", < " + (o.less ? "1" : "0") + ", <= " + (o.lessOrEqual ? "1" : "0");
}

Ordering hardwareOrdering(Extended a, Extended b)
{
    volatile long double va = toLongDouble(a);
    volatile long double vb = toLongDouble(b);
    std::feclearexcept(FE_ALL_EXCEPT);
    const long double la = va;
    const long double lb = vb;
    volatile bool equal = la == lb;
    volatile bool less = la < lb;
    volatile bool lessOrEqual = la <= lb;
    // Marks NaN pairs as invalid even when a comparison raises no flag; FE_INVALID also covers
    // operands the unit rejects.
    volatile bool unordered = std::isunordered(la, lb);
    if (unordered || std::fetestexcept(FE_INVALID) != 0)
        return {true};
    return {false, equal, less, lessOrEqual};
}

Ordering softwareOrdering(Extended a, Extended b)
{
    // A throw from any of the three operators makes the whole ordering invalid, matching the
    // single invalid the hardware side reports.
    try {
        return {false, a == b, a < b, a <= b};
    } catch (const FloatInvalidOperation &) {
        return {true};
    }
}

std::string operands(Extended a, Extended b) { return hexBits(a) + ", " + hexBits(b); }

class ExtendedAgainstX87 : public ::testing::TestWithParam<BinaryOperation> {};

TEST_P(ExtendedAgainstX87, GivesTheSameBitsAndFaults)
{
    const BinaryOperation operation = GetParam();
    ExtendedSampler sampler = samplerFor(static_cast<std::uint64_t>(operation));
    MismatchLog mismatches;
    for (int i = 0; i < binarySamples; ++i) {
        const std::pair<Extended, Extended> pair = sampler.operandsFor(operation);
        const Extended a = pair.first;
        const Extended b = pair.second;
        const Outcome expected = hardwareOutcome(operation, a, b);
        const Outcome actual = outcomeOf([&] { return applyInSoftware(operation, a, b); });
        if (actual != expected)
            mismatches.record([&] {
                return operands(a, b) + ": x87 " + ::testing::PrintToString(expected) + ", software " +
                       ::testing::PrintToString(actual);
            });
    }
}

// The index follows the enum order Add, Subtract, Multiply, Divide from 0, as the sampler streams
// also assume.
std::string operationName(const ::testing::TestParamInfo<BinaryOperation> &param)
{
    constexpr const char *names[] = {"Add", "Subtract", "Multiply", "Divide"};
    return names[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Operations, ExtendedAgainstX87,
                         ::testing::Values(BinaryOperation::Add, BinaryOperation::Subtract,
                                           BinaryOperation::Multiply, BinaryOperation::Divide),
                         operationName);

TEST(ExtendedAgainstX87Conversions, ToInt64RoundsAsLlrintl)
{
    ExtendedSampler sampler = samplerFor(10);
    MismatchLog mismatches;
    for (int i = 0; i < conversionSamples; ++i) {
        const Extended x = sampler.integerConversionOperand();
        const IntOutcome expected = hardwareToInt64(x);
        const IntOutcome actual = intOutcomeOf([&] { return x.toInt64(); });
        if (actual != expected)
            mismatches.record([&] {
                return hexBits(x) + ": llrintl " + ::testing::PrintToString(expected) + ", software " +
                       ::testing::PrintToString(actual);
            });
    }
}

TEST(ExtendedAgainstX87Conversions, FromInt64IsTheHardwareLoad)
{
    ExtendedSampler sampler = samplerFor(11);
    MismatchLog mismatches;
    // Runs half the conversion sample. The message gives only the hardware result, since both
    // results are integer loads of the same value.
    for (int i = 0; i < conversionSamples / 2; ++i) {
        const std::int64_t value = sampler.int64Value();
        const Outcome expected = hardwareFromInt64(value);
        const Outcome actual = outcomeOf([&] { return Extended::fromInt64(value); });
        if (actual != expected)
            mismatches.record([&] { return std::to_string(value) + ": x87 " + ::testing::PrintToString(expected); });
    }
}

TEST(ExtendedAgainstX87Comparisons, OrderAsTheHardware)
{
    ExtendedSampler sampler = samplerFor(12);
    MismatchLog mismatches;
    for (int i = 0; i < comparisonSamples; ++i) {
        const std::pair<Extended, Extended> pair = sampler.comparisonOperands();
        const Extended a = pair.first;
        const Extended b = pair.second;
        const Ordering expected = hardwareOrdering(a, b);
        const Ordering actual = softwareOrdering(a, b);
        if (actual != expected)
            mismatches.record([&] { return operands(a, b) + ": x87 " + describe(expected) + ", software " + describe(actual); });
    }
}

#else

TEST(ExtendedAgainstX87, NeedsAnX87LongDouble)
{
    // Reports a skip rather than passing silently where long double is not the x87 format.
    GTEST_SKIP() << "long double is not the x87 80-bit format here";
}

#endif

} // namespace
} // namespace tarvel
