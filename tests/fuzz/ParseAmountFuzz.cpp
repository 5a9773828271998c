// parseAmount never fails but with an overflow, and reads any text exactly as
// its longest well-formed prefix.
#include "FloatError.h"
#include "FuzzChecks.h"
#include "ParseAmount.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// An independent reading of the grammar: blanks, sign, digits, ".", digits,
// then "E"/"e", an optional sign and at least one digit.
std::size_t longestWellFormedPrefix(std::string_view t)
{
    const auto digitsFrom = [&](std::size_t i) {
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            ++i;
        return i;
    };
    std::size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return t.size();
    if (t[i] == '+' || t[i] == '-')
        ++i;
    i = digitsFrom(i);
    if (i < t.size() && t[i] == '.')
        i = digitsFrom(i + 1);
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            ++j;
        const std::size_t end = digitsFrom(j);
        if (end > j)
            i = end;
    }
    return i;
}

std::optional<tarvel::Real48> read(std::string_view text)
{
    try {
        return tarvel::parseAmount(text);
    } catch (const tarvel::FloatOverflow &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<tarvel::Real48> whole = read(text);
    const std::optional<tarvel::Real48> prefix = read(text.substr(0, longestWellFormedPrefix(text)));
    FUZZ_CHECK(whole.has_value() == prefix.has_value());
    FUZZ_CHECK(!whole || *whole == *prefix);
    return 0;
}
