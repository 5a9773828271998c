/*
 * Parses a stored integer text in "0x" hexadecimal, "$" hexadecimal or decimal form into a signed
 * 32-bit value, and writes integers back as plain decimal. parseStoredInteger picks the form.
 * magnitudeOf adds up the digits as an unsigned value and stops early once it grows too large.
 * withSign then applies the sign and checks the int32 range, so a magnitude of 2^31 is kept only
 * when it is negative.
 */
#include "StoredInteger.h"

#include "HexDigit.h"

#include <limits>

namespace tarvel {

namespace {

// Largest magnitude that fits once the sign is applied: 2^31 for negatives.
constexpr std::uint64_t magnitudeLimit = std::uint64_t{1} << 31;

// One or more digits of base and nothing else; nothing when the value
// exceeds magnitudeLimit, which no signed 32-bit value can reach.
std::optional<std::uint64_t> magnitudeOf(std::string_view digits, int base)
{
    // An empty run of digits is refused here, so a lone "-", "+" or "$" with nothing after it
    // gives nothing.
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = hexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // This is checked after every digit, so value is at most 2^31 before the next multiply,
        // and value * 16 + 15 never overflows 64 bits.
        if (value > magnitudeLimit)
            return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> withSign(std::optional<std::uint64_t> magnitude, bool negative)
{
    if (!magnitude)
        return std::nullopt;
    // For "-$80000000", magnitude 2^31 passes magnitudeOf and negates to the int32 minimum, which
    // is kept; the same magnitude without a sign fails the range test below.
    const std::int64_t value = negative ? -static_cast<std::int64_t>(*magnitude)
                                        : static_cast<std::int64_t>(*magnitude);
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

bool hasHexPrefix(std::string_view text)
{
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

} // namespace

std::optional<std::int32_t> parseStoredInteger(std::string_view text)
{
    // The prefix is tested before blanks or a sign are taken, so " 0x1F" and "-0x1F" fall to the
    // decimal path and fail at the 'x'; "0x" alone is too short for this test and fails there too.
    if (hasHexPrefix(text))
        return withSign(magnitudeOf(text.substr(2), 16), false);

    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos)
        return std::nullopt;
    bool negative = false;
    if (text[at] == '+' || text[at] == '-') {
        negative = text[at] == '-';
        ++at;
    }
    // For "-$1F": the sign is at 0 and '$' at 1, magnitudeOf("1F", 16) gives 31, and withSign
    // gives -31.
    if (at < text.size() && text[at] == '$')
        return withSign(magnitudeOf(text.substr(at + 1), 16), negative);
    return withSign(magnitudeOf(text.substr(at), 10), negative);
}

std::string storedIntegerText(std::int32_t value)
{
    return std::to_string(value);
}

} // namespace tarvel
