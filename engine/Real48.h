#pragma once

#include "Extended.h"

#include <array>
#include <cstdint>

namespace tarvel {

// The 6-byte real in which every held amount and rate is stored: byte 0 the
// exponent biased by 129 (0 means zero), bytes 1..5 the 39-bit fraction, least
// significant byte first, bit 7 of byte 5 the sign. 40 significant bits with an
// implicit leading 1; no negative zero, infinity, NaN or subnormal.
class Real48 {
public:
    static constexpr int exponentBias = 129;
    static constexpr int fractionBits = 39;
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real48() = default; // zero

    static constexpr Real48 fromBytes(const Bytes &bytes) { return Real48(bytes); }
    constexpr const Bytes &bytes() const { return bytes_; }
    constexpr bool isZero() const { return bytes_[0] == 0; }

    // Exact widening.
    Extended toExtended() const;

    // Narrowing: the 64-bit significand rounded to 40 bits, to nearest with
    // ties away from zero. Magnitudes that round below 2^-128 (and -0) give
    // zero; magnitudes that round to 2^127 or more, infinities and NaNs raise
    // FloatOverflow.
    //   2^40 + 1 (1099511627777) -> 1099511627778
    //   -2^-130                  -> zero (six zero bytes)
    static Real48 fromExtended(Extended x);

    friend constexpr bool operator==(const Real48 &a, const Real48 &b) = default;

private:
    constexpr explicit Real48(const Bytes &bytes) : bytes_(bytes) {}

    Bytes bytes_{};
};

} // namespace tarvel
