/*
 * Builds what marks a décompte besides its figures: a short SHA-256 fingerprint of the nineteen
 * rates in fixed order, the moment taken from SOURCE_DATE_EPOCH when that variable is valid, and
 * the stamp. The stamp joins the caller's date texts with the fingerprint, the product and
 * version, and the internal build.
 */
#include "DecompteStamp.h"

#include "ProgramConstants.h"
#include "Sha256.h"
#include "VersionInfo.h"

#include <charconv>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace tarvel {

namespace {

constexpr std::int64_t lastSecondOfYear9999 = 253402300799;
constexpr std::size_t fingerprintDigits = 8;

} // namespace

std::string ratesFingerprint(const RateSet &rates)
{
    std::vector<std::uint8_t> bytes;
    // Six bytes per rate are reserved up front, so the 19 slots need 114 bytes and the loop never
    // reallocates.
    bytes.reserve(rateOrder.size() * Real48::Bytes().size());
    for (const RateSlot &slot : rateOrder) {
        const Real48 rate = rates.rate(slot.kind, slot.number);
        bytes.insert(bytes.end(), rate.bytes().begin(), rate.bytes().end());
    }
    const Sha256Digest digest = sha256(bytes);
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    // Each digest byte gives two digits, high nibble first, so four bytes make the eight digits; a
    // byte 0x3a gives "3" then "a".
    for (std::size_t i = 0; i < fingerprintDigits / 2; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0xF];
    }
    return text;
}

std::optional<std::int64_t> sourceDateEpoch()
{
    const char *value = std::getenv("SOURCE_DATE_EPOCH");
    if (!value)
        return std::nullopt;
    const std::string_view text(value);
    std::int64_t seconds = 0;
    // An empty text makes from_chars fail. The '-' test is still needed because from_chars accepts
    // a minus sign for a signed type, and the end check rejects trailing characters such as "12s".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (text.empty() || text.front() == '-' || ec != std::errc() || end != text.data() + text.size()
        || seconds > lastSecondOfYear9999)
        return std::nullopt;
    return seconds;
}

DecompteStamp decompteStamp(const RateSet &rates, std::string dateTime, std::string date)
{
    std::string build;
    GetVersion(build);
    return {std::move(dateTime), ratesFingerprint(rates),
            std::string(program::productName) + std::string(program::versionText), std::move(build),
            std::move(date)};
}

} // namespace tarvel
