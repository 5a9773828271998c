/*
 * Holds three tables of powers of ten as exponent and significand pairs and builds positive
 * Extended values from them on demand. powerOfTen returns one entry. scaleByPowerOfTen splits k
 * into k mod 32, (k div 32) mod 16 and k div 512, and applies at most one entry of each table in
 * that order, each step rounded. The only shared state is the constant tables.
 */
#include "PowersOfTen.h"

#include "FloatError.h"

#include <array>

namespace tarvel {

namespace {

// Each entry is the extended value nearest to its power of ten (ties to even);
// tests/engine/PowersOfTenTest.cpp recomputes every one with exact integers.
struct Power {
    std::uint16_t exponent;
    std::uint64_t significand;
};

// Entry k is 10^k for k from 0 to 31; entry 0 is one.
constexpr std::array<Power, 32> smallPowers{{
    {0x3FFF, 0x8000000000000000}, {0x4002, 0xA000000000000000}, {0x4005, 0xC800000000000000},
    {0x4008, 0xFA00000000000000}, {0x400C, 0x9C40000000000000}, {0x400F, 0xC350000000000000},
    {0x4012, 0xF424000000000000}, {0x4016, 0x9896800000000000}, {0x4019, 0xBEBC200000000000},
    {0x401C, 0xEE6B280000000000}, {0x4020, 0x9502F90000000000}, {0x4023, 0xBA43B74000000000},
    {0x4026, 0xE8D4A51000000000}, {0x402A, 0x9184E72A00000000}, {0x402D, 0xB5E620F480000000},
    {0x4030, 0xE35FA931A0000000}, {0x4034, 0x8E1BC9BF04000000}, {0x4037, 0xB1A2BC2EC5000000},
    {0x403A, 0xDE0B6B3A76400000}, {0x403E, 0x8AC7230489E80000}, {0x4041, 0xAD78EBC5AC620000},
    {0x4044, 0xD8D726B7177A8000}, {0x4048, 0x878678326EAC9000}, {0x404B, 0xA968163F0A57B400},
    {0x404E, 0xD3C21BCECCEDA100}, {0x4052, 0x84595161401484A0}, {0x4055, 0xA56FA5B99019A5C8},
    {0x4058, 0xCECB8F27F4200F3A}, {0x405C, 0x813F3978F8940984}, {0x405F, 0xA18F07D736B90BE5},
    {0x4062, 0xC9F2C9CD04674EDF}, {0x4065, 0xFC6F7C4045812296},
}};

// 10^(32 * i) for i = 1..15
constexpr std::array<Power, 15> mediumPowers{{
    {0x4069, 0x9DC5ADA82B70B59E}, {0x40D3, 0xC2781F49FFCFA6D5}, {0x413D, 0xEFB3AB16C59B14A3},
    {0x41A8, 0x93BA47C980E98CE0}, {0x4212, 0xB616A12B7FE617AA}, {0x427C, 0xE070F78D3927556B},
    {0x42E7, 0x8A5296FFE33CC930}, {0x4351, 0xAA7EEBFB9DF9DE8E}, {0x43BB, 0xD226FC195C6A2F8C},
    {0x4426, 0x81842F29F2CCE376}, {0x4490, 0x9FA42700DB900AD2}, {0x44FA, 0xC4C5E310AEF8AA17},
    {0x4564, 0xF28A9C07E9B09C59}, {0x45CF, 0x957A4AE1EBF7F3D4}, {0x4639, 0xB83ED8DC0795A262},
}};

// 10^(512 * j) for j = 1..9
constexpr std::array<Power, 9> largePowers{{
    {0x46A3, 0xE319A0AEA60E91C7}, {0x4D48, 0xC976758681750C17}, {0x53ED, 0xB2B8353B3993A7E4},
    {0x5A92, 0x9E8B3B5DC53D5DE5}, {0x6137, 0x8CA554C020A1F0A6}, {0x67DB, 0xF9895D25D88B5A8B},
    {0x6E80, 0xDD5DC8A2BF27F3F8}, {0x7525, 0xC46052028A20979B}, {0x7BCA, 0xAE3511626ED559F0},
}};

constexpr Extended toExtended(Power p) { return Extended::fromParts(false, p.exponent, p.significand); }

// 5119 still fits: 31 + 32 * 15 + 512 * 9, that is indices 31, 14 and 8, the last entry of each
// table.
constexpr std::int64_t scalingLimit = 5120; // 10^(512 * 10): past the largest power held

Extended scaleStep(Extended a, Extended power, bool multiply)
{
    return multiply ? a * power : a / power;
}

} // namespace

Extended powerOfTen(int k)
{
    if (k >= 0 && k < 32)
        return toExtended(smallPowers[static_cast<std::size_t>(k)]);
    // Worked: k = 1536 takes largePowers[2] and k = 64 takes mediumPowers[1]; k = 33 or any
    // negative k matches nothing and reaches the fault.
    if (k > 0 && k % 512 == 0 && k / 512 <= 9)
        return toExtended(largePowers[static_cast<std::size_t>(k / 512 - 1)]);
    if (k > 0 && k % 32 == 0 && k / 32 <= 15)
        return toExtended(mediumPowers[static_cast<std::size_t>(k / 32 - 1)]);
    raiseFloatFault(FloatFault::InvalidOperation);
}

Extended oneHundredth() { return Extended::fromParts(false, 0x3FF8, 0xA3D70A3D70A3D70A); }
Extended oneTenThousandth() { return Extended::fromParts(false, 0x3FF1, 0xD1B71758E219652C); }

Extended scaleByPowerOfTen(Extended a, std::int64_t k, bool multiply)
{
    if (k >= scalingLimit) {
        if (multiply)
            raiseFloatFault(FloatFault::Overflow);
        // No division here: the quotient is a zero with a's sign, whatever a's size.
        return a.negative() ? -Extended() : Extended();
    }
    // Applied even when k mod 32 is 0, where it multiplies or divides by exactly one.
    a = scaleStep(a, toExtended(smallPowers[static_cast<std::size_t>(k % 32)]), multiply);
    // Worked: k = 100 gives 10^4 above, then 10^96 from mediumPowers[2]; k = 600 gives 10^24, then
    // 10^64, then 10^512.
    if (const std::int64_t medium = (k / 32) % 16; medium != 0)
        a = scaleStep(a, toExtended(mediumPowers[static_cast<std::size_t>(medium - 1)]), multiply);
    // Each step rounds to extended on its own, so the result comes from up to three rounded
    // operations.
    if (const std::int64_t large = k / 512; large != 0)
        a = scaleStep(a, toExtended(largePowers[static_cast<std::size_t>(large - 1)]), multiply);
    return a;
}

} // namespace tarvel
