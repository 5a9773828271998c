#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tarvel {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The SHA-256 digest (FIPS 180-4) of the bytes, as a well-kept library
// computes it: Nettle on Linux, the system's CNG (BCrypt) on Windows.
// std::runtime_error should the system refuse the computation.
//   ""    -> e3b0c442 98fc1c14 ...
//   "abc" -> ba7816bf 8f01cfea ...
Sha256Digest sha256(std::span<const std::uint8_t> bytes);

} // namespace tarvel
