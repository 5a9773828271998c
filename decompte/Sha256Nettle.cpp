/*
 * Computes SHA-256 with Nettle in one pass: init, one update over the whole span, then the 32-byte
 * digest.
 */
#include "Sha256.h"

#include <nettle/sha2.h>

namespace tarvel {

Sha256Digest sha256(std::span<const std::uint8_t> bytes)
{
    sha256_ctx context;
    sha256_init(&context);
    sha256_update(&context, bytes.size(), bytes.data());
    Sha256Digest digest;
    sha256_digest(&context, digest.size(), digest.data());
    return digest;
}

} // namespace tarvel
