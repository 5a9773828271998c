#include "MoneyText.h"

#include "MoneyTextDigits.h"
#include "PowersOfTen.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tarvel {

namespace {

constexpr std::size_t minimumWidth = 9;
constexpr int digitCount = 18;
constexpr std::int64_t eighteenDigits = 1'000'000'000'000'000'000; // 10^18

struct Scaled {
    Extended s; // 1 <= s < 16, or s = a when a < 10
    int n = 0;  // a = s * 10^n
};

// Brings a down below 16 by powers of ten estimated from its binary exponent
// (19728 / 65536 ~ log10(2)), so that 18 digits of s * 10^17 hold the figure.
Scaled decimalExponent(Extended a)
{
    static const Extended ten = Extended::fromInt64(10);
    Scaled r{a, 0};
    if (a < ten)
        return r;
    for (;;) {
        const int e = r.s.biasedExponent() - Extended::exponentBias;
        const int k = e * 19728 / 65536;
        if (k == 0)
            return r;
        r.s = scaleByPowerOfTen(r.s, k, false);
        r.n += k;
    }
}

struct Digits {
    std::array<char, digitCount> d{}; // '0'..'9'
    int carry = 0;
};

Digits digitsOf(Extended s, int significantDigits)
{
    static const Extended scale17 = powerOfTen(17);
    std::int64_t t = (s * scale17).toInt64();
    Digits r;
    if (t >= eighteenDigits) {
        t -= eighteenDigits;
        r.carry = 1;
    }
    for (int i = digitCount - 1; i >= 0; --i) {
        r.d[static_cast<std::size_t>(i)] = static_cast<char>('0' + t % 10);
        t /= 10;
    }
    // Round the first significantDigits digits, halves up.
    if (significantDigits < digitCount && r.d[static_cast<std::size_t>(significantDigits)] >= '5') {
        int i = significantDigits - 1;
        for (; i >= 0 && r.d[static_cast<std::size_t>(i)] == '9'; --i)
            r.d[static_cast<std::size_t>(i)] = '0';
        if (i >= 0)
            ++r.d[static_cast<std::size_t>(i)];
        else
            ++r.carry;
    }
    return r;
}

std::string padded(std::string body)
{
    if (body.size() >= minimumWidth)
        return body;
    return std::string(minimumWidth - body.size(), ' ') + body;
}

} // namespace

std::int64_t roundToTenThousandths(Extended x)
{
    static const Extended tenThousand = Extended::fromInt64(10000);
    return (x * tenThousand).toInt64();
}

std::string moneyTextByDigits(std::int64_t count)
{
    const Extended v = Extended::fromInt64(count) * oneTenThousandth();
    const bool negative = count < 0;
    const Scaled scaled = decimalExponent(v.abs());
    const int integerDigits = scaled.n + 1;
    const Digits digits = digitsOf(scaled.s, integerDigits + 2);

    std::string body;
    body.reserve(24);
    if (negative)
        body += '-';
    if (digits.carry != 0)
        body += static_cast<char>('0' + digits.carry);
    body.append(digits.d.data(), static_cast<std::size_t>(integerDigits));
    body += '.';
    body.append(digits.d.data() + integerDigits, 2);
    return padded(std::move(body));
}

std::string moneyTextByCents(std::int64_t count)
{
    const bool negative = count < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    std::uint64_t cents = (magnitude + 50) / 100; // halves away from zero

    // Written backwards from the end of a buffer already holding the blanks.
    std::array<char, 24> buffer;
    buffer.fill(' ');
    std::size_t at = buffer.size();
    for (int i = 0; i < 2; ++i) {
        buffer[--at] = static_cast<char>('0' + cents % 10);
        cents /= 10;
    }
    buffer[--at] = '.';
    do {
        buffer[--at] = static_cast<char>('0' + cents % 10);
        cents /= 10;
    } while (cents != 0);
    if (negative)
        buffer[--at] = '-';
    at = std::min(at, buffer.size() - minimumWidth);
    return std::string(buffer.data() + at, buffer.size() - at);
}

std::string MoneyText(Extended x)
{
    const std::int64_t count = roundToTenThousandths(x);
    // Below 10^18 the 18 digits hold every decimal of the count, and the
    // digit algorithm gives exactly the count rounded to cents, halves away
    // from zero: the integer form gives the same text faster.
    if (count > -eighteenDigits && count < eighteenDigits)
        return moneyTextByCents(count);
    return moneyTextByDigits(count);
}

} // namespace tarvel
