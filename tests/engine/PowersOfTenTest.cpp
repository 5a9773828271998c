// Every power of ten that the engine holds, recomputed here with exact
// integers and rounded to the nearest extended value, ties to even: a single
// wrong bit in any entry fails.

#include "ExtendedTestSupport.h"
#include "PowersOfTen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace tarvel {
namespace {

using namespace testsupport;

// Unsigned integers of any size, 32-bit limbs from the least significant:
// just what exact powers of ten and their rounding need.
class Natural {
public:
    explicit Natural(std::uint64_t value)
    {
        for (; value != 0; value >>= 32)
            limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    static Natural powerOfTwo(int n)
    {
        Natural z(0);
        z.limbs_.assign(static_cast<std::size_t>(n / 32 + 1), 0);
        z.limbs_.back() = std::uint32_t{1} << (n % 32);
        return z;
    }

    Natural &operator*=(std::uint32_t factor)
    {
        std::uint64_t carry = 0;
        for (std::uint32_t &limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        return *this;
    }

    // Divides in place; returns the remainder.
    std::uint32_t divideBy(std::uint32_t divisor)
    {
        std::uint64_t remainder = 0;
        for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
            const std::uint64_t dividend = remainder << 32 | *limb;
            *limb = static_cast<std::uint32_t>(dividend / divisor);
            remainder = dividend % divisor;
        }
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
        return static_cast<std::uint32_t>(remainder);
    }

    void setLowestBit() { limbs_.at(0) |= 1; }

    int bitLength() const
    {
        if (limbs_.empty())
            return 0;
        int top = 31;
        while ((limbs_.back() >> top & 1) == 0)
            --top;
        return static_cast<int>(limbs_.size() - 1) * 32 + top + 1;
    }

    bool bit(int i) const { return (limbs_[static_cast<std::size_t>(i / 32)] >> (i % 32) & 1) != 0; }

private:
    std::vector<std::uint32_t> limbs_; // no zero limb at the top
};

struct Nearest {
    Extended value;
    bool exact = false;
};

// The extended value nearest to n x 2^scale (n > 0): n's 64 highest bits,
// plus one when the bits dropped below them are more than half of their
// last place, or exactly half and that place is odd.
Nearest nearestExtended(const Natural &n, int scale)
{
    const int length = n.bitLength();
    const int dropped = std::max(length - 64, 0);
    std::uint64_t significand = 0;
    for (int i = length - 1; i >= dropped; --i)
        significand = significand << 1 | (n.bit(i) ? 1 : 0);
    significand <<= 64 - (length - dropped);

    const bool half = dropped > 0 && n.bit(dropped - 1);
    bool sticky = false;
    for (int i = 0; i + 1 < dropped; ++i)
        sticky = sticky || n.bit(i);

    int exponent = length - 1 + scale;
    if (half && (sticky || (significand & 1) != 0)) {
        if (++significand == 0) { // carried out: the next power of two
            significand = Extended::integerBit;
            ++exponent;
        }
    }
    const auto biased = static_cast<std::uint16_t>(exponent + Extended::exponentBias);
    return {Extended::fromParts(false, biased, significand), !half && !sticky};
}

// 1 / 10^n: 2^s / 10^n with s large enough that the quotient has well over
// 64 bits; a remainder becomes a sticky bit below them.
Nearest nearestReciprocalOfPowerOfTen(int n)
{
    const int s = 72 + 4 * n;
    Natural quotient = Natural::powerOfTwo(s);
    bool remainder = false;
    for (int i = 0; i < n; ++i)
        remainder = quotient.divideBy(10) != 0 || remainder;
    quotient *= 2;
    if (remainder)
        quotient.setLowestBit();
    return nearestExtended(quotient, -s - 1);
}

// The exponents of the three tables: 0..31, 32 * (1..15), 512 * (1..9).
std::set<int> tableExponents()
{
    std::set<int> k;
    for (int i = 0; i < 32; ++i)
        k.insert(i);
    for (int i = 1; i <= 15; ++i)
        k.insert(32 * i);
    for (int j = 1; j <= 9; ++j)
        k.insert(512 * j);
    return k;
}

TEST(PowersOfTen, TheReferenceRoundsToNearestWithTiesToEven)
{
    struct Case {
        std::uint64_t high; // n = high x 2 + low, a 65-bit number when high >= 2^63
        bool low;
        Extended expected;
        bool exact;
    };
    const Case table[] = {
        {top, true, bits(0x3FFF + 64, top), false},          // 2^64 + 1: tie, stays even
        {top + 1, true, bits(0x3FFF + 64, top + 2), false},  // 2^64 + 3: tie, up to even
        {top + 1, false, bits(0x3FFF + 64, top + 1), true},  // 2^64 + 2: exact
        {allOnes, true, bits(0x3FFF + 65, top), false},      // 2^65 - 1: carries out
        {5, false, bits(0x3FFF + 3, 0xA000000000000000), true}, // 10
    };
    for (const Case &c : table) {
        Natural n(c.high);
        n *= 2;
        if (c.low)
            n.setLowestBit();
        const Nearest nearest = nearestExtended(n, 0);
        EXPECT_EQ(hexBits(nearest.value), hexBits(c.expected)) << hexBits(0, c.high) << " x 2 + " << c.low;
        EXPECT_EQ(nearest.exact, c.exact) << hexBits(0, c.high);
    }
}

TEST(PowersOfTen, EveryTableEntryIsTheNearestExtended)
{
    const std::set<int> exponents = tableExponents();
    const Extended one = Extended::fromInt64(1);
    Natural power(1);
    for (int k = 0; k <= *exponents.rbegin(); ++k, power *= 10) {
        if (!exponents.contains(k))
            continue;
        const Nearest nearest = nearestExtended(power, 0);
        EXPECT_EQ(nearest.exact, k <= 27) << "10^" << k;
        EXPECT_EQ(hexBits(powerOfTen(k)), hexBits(nearest.value)) << "10^" << k;
        // Scaling reads the same tables: 1 x 10^k is one step by the entry.
        EXPECT_EQ(hexBits(scaleByPowerOfTen(one, k, true)), hexBits(nearest.value)) << "1 x 10^" << k;
    }
}

TEST(PowersOfTen, OneHundredthAndOneTenThousandthAreTheNearestExtended)
{
    EXPECT_EQ(hexBits(oneHundredth()), hexBits(nearestReciprocalOfPowerOfTen(2).value));
    EXPECT_EQ(hexBits(oneTenThousandth()), hexBits(nearestReciprocalOfPowerOfTen(4).value));
}

TEST(PowersOfTen, ExponentsOutsideTheTablesAreInvalid)
{
    for (int k : {-1, 33, 544, 1000, 5120})
        EXPECT_EQ(outcomeOf([k] { return powerOfTen(k); }), invalid) << k;
}

TEST(PowersOfTen, ScalingPastTheLargestPowerOverflowsOrGivesZero)
{
    const Extended seven = Extended::fromInt64(7);
    EXPECT_EQ(outcomeOf([] { return scaleByPowerOfTen(plusZero, 5119, true); }), value(0, 0));
    EXPECT_EQ(outcomeOf([] { return scaleByPowerOfTen(plusZero, 5120, true); }), overflow);
    EXPECT_EQ(outcomeOf([&] { return scaleByPowerOfTen(seven, 5120, false); }), value(0x0000, 0));
    EXPECT_EQ(outcomeOf([&] { return scaleByPowerOfTen(-seven, 5120, false); }), value(0x8000, 0));
}

} // namespace
} // namespace tarvel
