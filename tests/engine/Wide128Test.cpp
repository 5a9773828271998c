// The 128-bit helpers: the portable implementation on known values and
// against the identity q * d + r = n, and against the native one where the
// compiler has a 128-bit integer.

#include "Wide128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>

namespace tarvel::wide {

// Found by GoogleTest through argument-dependent lookup, hence outside the
// anonymous namespace.
static void PrintTo(const U128 &x, std::ostream *out)
{
    *out << std::hex << "{0x" << x.hi << ", 0x" << x.lo << "}" << std::dec;
}

namespace {

constexpr std::uint64_t allOnes = ~std::uint64_t{0};

TEST(Wide128Multiply, PortableGivesKnownProducts)
{
    const struct {
        std::uint64_t a;
        std::uint64_t b;
        U128 expected;
    } table[] = {
        {0, allOnes, {0, 0}},
        {1, allOnes, {0, allOnes}},
        {allOnes, allOnes, {allOnes - 1, 1}},                                 // 2^128 - 2^65 + 1
        {std::uint64_t{1} << 63, 2, {1, 0}},                                  // 2^64
        {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},                    // carries inside the low half
        {0x100000001, 0xFFFFFFFF, {0, 0xFFFFFFFFFFFFFFFF}},
        {0xFFFFFFFF00000000, 0xFFFFFFFF00000000, {0xFFFFFFFE00000001, 0}},
        {0x123456789ABCDEF0, 0x0FEDCBA987654321, {0x0121FA00AD77D742, 0x2236D88FE5618CF0}},
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.a);
        EXPECT_EQ(portable::multiply(row.a, row.b), row.expected);
        EXPECT_EQ(portable::multiply(row.b, row.a), row.expected);
    }
}

TEST(Wide128Divide, PortableGivesKnownQuotients)
{
    const struct {
        U128 dividend;
        std::uint64_t divisor;
        QuotientRemainder expected;
    } table[] = {
        {{0, 7}, 1, {7, 0}},
        {{0, 100}, 7, {14, 2}},
        {{allOnes - 1, 1}, allOnes, {allOnes, 0}},                           // (2^64 - 1)^2
        {{allOnes - 1, allOnes}, allOnes, {allOnes, allOnes - 1}},           // largest remainder
        {{1, 0}, 2, {std::uint64_t{1} << 63, 0}},
        {{0x7FFFFFFF, allOnes}, 0x80000000, {allOnes, 0x7FFFFFFF}},          // normalising shift of 32
        {{0, allOnes}, 3, {0x5555555555555555, 0}},
        {{0x8000000000000000, 0}, 0x8000000000000001, {allOnes - 1, 2}},    // estimate too large
    };
    for (const auto &row : table) {
        SCOPED_TRACE(row.divisor);
        EXPECT_EQ(portable::divide(row.dividend, row.divisor), row.expected);
    }
}

// A dividend whose high half is below the divisor, with divisors of every width.
struct DivisionInput {
    U128 dividend;
    std::uint64_t divisor;
};

DivisionInput randomDivision(std::mt19937_64 &rng)
{
    const int divisorBits = static_cast<int>(rng() % 64) + 1;
    std::uint64_t divisor = rng() >> (64 - divisorBits);
    divisor |= std::uint64_t{1} << (divisorBits - 1);
    if (rng() % 4 == 0) // near-multiples stress the quotient-digit correction
        divisor |= (allOnes >> (64 - divisorBits)) & ~std::uint64_t{0xFF};
    return {{rng() % divisor, rng()}, divisor};
}

TEST(Wide128Divide, PortableSatisfiesTheDivisionIdentity)
{
    std::mt19937_64 rng(20240611);
    for (int i = 0; i < 200000; ++i) {
        const DivisionInput input = randomDivision(rng);
        const QuotientRemainder result = portable::divide(input.dividend, input.divisor);
        ASSERT_LT(result.remainder, input.divisor);
        // q * d + r = n, in 128 bits.
        U128 rebuilt = portable::multiply(result.quotient, input.divisor);
        const std::uint64_t low = rebuilt.lo + result.remainder;
        rebuilt.hi += low < rebuilt.lo ? 1 : 0;
        rebuilt.lo = low;
        ASSERT_EQ(rebuilt, input.dividend) << "divisor " << input.divisor;
    }
}

TEST(Wide128, PortableAgreesWithNative)
{
#if TARVEL_HAS_NATIVE_INT128
    std::mt19937_64 rng(19700101);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = rng() >> (rng() % 64);
        const std::uint64_t b = rng() >> (rng() % 64);
        ASSERT_EQ(portable::multiply(a, b), native::multiply(a, b)) << a << " * " << b;
        const DivisionInput input = randomDivision(rng);
        ASSERT_EQ(portable::divide(input.dividend, input.divisor), native::divide(input.dividend, input.divisor))
            << input.dividend.hi << ":" << input.dividend.lo << " / " << input.divisor;
    }
#else
    GTEST_SKIP() << "no 128-bit integer type on this compiler";
#endif
}

} // namespace
} // namespace tarvel::wide
