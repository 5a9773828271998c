// MoneyText of any 80-bit pattern either fails with one of the engine's two
// errors or writes blanks, an optional "-", digits, "." and two decimals, in at
// least nine characters.
#include "FloatError.h"
#include "FuzzChecks.h"
#include "MoneyText.h"
#include "MoneyTextDigits.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 10)
        return 0;
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, data, 8);
    std::memcpy(&signExponent, data + 8, 2);
    const tarvel::Extended x = tarvel::Extended::fromBits(signExponent, significand);

    std::string text;
    try {
        text = tarvel::MoneyText(x);
    } catch (const tarvel::FloatInvalidOperation &) {
        return 0;
    } catch (const tarvel::FloatOverflow &) {
        return 0;
    }
    FUZZ_CHECK(fuzz::isMoneyText(text));

    // Both writings of the count agree wherever the fast one is used.
    const std::int64_t count = tarvel::roundToTenThousandths(x);
    FUZZ_CHECK(tarvel::moneyTextByDigits(count) == text);
    FUZZ_CHECK(x.negative() || text.find('-') == std::string::npos);
    return 0;
}
