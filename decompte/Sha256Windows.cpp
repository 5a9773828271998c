/*
 * Computes SHA-256 through the Windows CNG interface. Two wrappers own the algorithm provider and
 * the hash object made from it, and sha256 builds them in that order, so the hash is destroyed
 * before its provider. The bytes go in chunks that fit a ULONG, and then the hash is finished into
 * the 32-byte digest. Any failing status becomes std::runtime_error.
 */
#include "Sha256.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tarvel {

namespace {

// Negative NTSTATUS values are errors; zero and positive values, success and informational, both
// count as success.
bool succeeded(NTSTATUS status) { return status >= 0; }

[[noreturn]] void refused() { throw std::runtime_error("SHA-256 refusé par le système"); }

// The provider and the hash object, closed however the computation ends.
class AlgorithmProvider {
public:
    AlgorithmProvider()
    {
        if (!succeeded(BCryptOpenAlgorithmProvider(&handle_, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
            refused();
    }
    ~AlgorithmProvider() { BCryptCloseAlgorithmProvider(handle_, 0); }
    AlgorithmProvider(const AlgorithmProvider &) = delete;
    AlgorithmProvider &operator=(const AlgorithmProvider &) = delete;
    BCRYPT_ALG_HANDLE get() const { return handle_; }

private:
    BCRYPT_ALG_HANDLE handle_ = nullptr;
};

// Owns one hash object made from a provider. It must not outlive that provider, which sha256
// ensures by declaring it second.
class HashObject {
public:
    explicit HashObject(const AlgorithmProvider &provider)
    {
        // The system keeps the hash object's memory itself (Windows 7 on).
        if (!succeeded(BCryptCreateHash(provider.get(), &handle_, nullptr, 0, nullptr, 0, 0)))
            refused();
    }
    ~HashObject() { BCryptDestroyHash(handle_); }
    HashObject(const HashObject &) = delete;
    HashObject &operator=(const HashObject &) = delete;
    BCRYPT_HASH_HANDLE get() const { return handle_; }

private:
    BCRYPT_HASH_HANDLE handle_ = nullptr;
};

} // namespace

Sha256Digest sha256(std::span<const std::uint8_t> bytes)
{
    const AlgorithmProvider provider;
    const HashObject hash(provider);
    // BCryptHashData takes at most 4 GiB a call and a non-const pointer that it only reads.
    auto *data = const_cast<std::uint8_t *>(bytes.data());
    for (std::size_t left = bytes.size(); left > 0;) {
        // Each call takes at most ULONG's maximum, 4294967295 bytes. A span of 5368709120 bytes
        // goes as one full chunk, then 1073741825.
        const auto part = static_cast<ULONG>(std::min<std::size_t>(left, std::numeric_limits<ULONG>::max()));
        if (!succeeded(BCryptHashData(hash.get(), data, part, 0)))
            refused();
        data += part;
        left -= part;
    }
    Sha256Digest digest;
    if (!succeeded(BCryptFinishHash(hash.get(), digest.data(), static_cast<ULONG>(digest.size()), 0)))
        refused();
    return digest;
}

} // namespace tarvel
