// The décompte's stamp: SHA-256 from the system's library against the
// published test vectors, the rates' fingerprint against the digest that
// coreutils' sha256sum gives for the built-in rates' 114 bytes (written out
// from the table of their bytes), and the reading of SOURCE_DATE_EPOCH.

#include "DecompteStamp.h"
#include "ParseAmount.h"
#include "Sha256.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {
namespace {

// Spells each byte as two lowercase hex digits, high nibble first, so a byte 0xA5 gives "a5" and a
// 32-byte digest gives the 64 characters the expected strings hold.
std::string hexOf(const Sha256Digest &digest)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        text += hex[byte >> 4];
        text += hex[byte & 0xF];
    }
    return text;
}

Sha256Digest sha256Of(std::string_view text)
{
    // The characters are passed on as raw bytes with no terminator; the empty string gives a
    // zero-length span, which the first case below hashes.
    return sha256({reinterpret_cast<const std::uint8_t *>(text.data()), text.size()});
}

TEST(Sha256, GivesThePublishedDigests)
{
    // The four cases cover no input, one short block, a 56-byte message whose padding spills into
    // a second block, and a million bytes crossing many block boundaries.
    EXPECT_EQ(hexOf(sha256Of("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(hexOf(sha256Of("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hexOf(sha256Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(hexOf(sha256Of(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(RatesFingerprint, IsTheDigestOfTheNineteenRatesBytesInTheFixedOrder)
{
    const RateSet builtIn;
    EXPECT_EQ(ratesFingerprint(builtIn), "bf71b909");

    // Any rate changed changes it; a rate set back gives it again.
    for (const RateSlot &slot : rateOrder) {
        RateSet changed;
        // 7.25 matches none of the built-in rates, and the value put back comes from a separate
        // default set, so both checks hold only if every slot feeds the fingerprint.
        changed.setRate(slot.kind, slot.number, parseAmount("7.25"));
        EXPECT_NE(ratesFingerprint(changed), "bf71b909") << slot.storedName;
        changed.setRate(slot.kind, slot.number, builtIn.rate(slot.kind, slot.number));
        EXPECT_EQ(ratesFingerprint(changed), "bf71b909") << slot.storedName;
    }
    // Two rates swapped: the order counts.
    RateSet swapped;
    // VAT rates 1 and 2 differ, so exchanging them keeps the same bytes in another order; only an
    // order-sensitive digest tells the sets apart.
    swapped.setRate(RateKind::Vat, 1, builtIn.rate(RateKind::Vat, 2));
    swapped.setRate(RateKind::Vat, 2, builtIn.rate(RateKind::Vat, 1));
    EXPECT_NE(ratesFingerprint(swapped), "bf71b909");
}

class SourceDateEpoch : public ::testing::Test {
protected:
    // Unsets the variable after each test so no value leaks into later tests.
    void TearDown() override { set(std::nullopt); }

    static void set(const std::optional<std::string> &value)
    {
#ifdef _WIN32
        // On Windows an empty value removes the variable, so both branches leave it unset for
        // nullopt.
        _putenv_s("SOURCE_DATE_EPOCH", value ? value->c_str() : "");
#else
        if (value)
            setenv("SOURCE_DATE_EPOCH", value->c_str(), 1);
        else
            unsetenv("SOURCE_DATE_EPOCH");
#endif
    }
};

TEST_F(SourceDateEpoch, IsAWholeNumberOfSecondsOrNothing)
{
    struct Case {
        std::optional<std::string> value;
        std::optional<std::int64_t> seconds;
    } const table[] = {
        {std::nullopt, std::nullopt},
        {"0", 0},
        {"890229922", 890229922},
        {"253402300799", 253402300799},
        {"253402300800", std::nullopt}, // past the year 9999
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+5", std::nullopt},
        {"12 ", std::nullopt},
        {"1e9", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    // Only unsigned decimal digits up to 253402300799 inclusive are read; a sign, a trailing
    // space, an exponent, an empty value or a number beyond 64 bits gives nothing rather than a
    // partial reading.
    for (const Case &c : table) {
        set(c.value);
        EXPECT_EQ(sourceDateEpoch(), c.seconds) << (c.value ? *c.value : "(unset)");
    }
}

TEST(DecompteStampOf, NamesTheProgramItsBuildAndTheRates)
{
    // The two date texts pass through unchanged, and the fingerprint is that of the default
    // RateSet checked above.
    const DecompteStamp stamp = decompteStamp(RateSet(), "18/03/1998 14:05:22", "18/03/1998");
    EXPECT_EQ(stamp.dateTime, "18/03/1998 14:05:22");
    EXPECT_EQ(stamp.date, "18/03/1998");
    EXPECT_EQ(stamp.fingerprint, "bf71b909");
    EXPECT_EQ(stamp.version, "Tarvel v1.2a");
    EXPECT_EQ(stamp.build, "1.2.1.3");
}

} // namespace
} // namespace tarvel
