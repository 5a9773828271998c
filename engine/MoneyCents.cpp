#include "MoneyCents.h"

#include "Decompte.h"


namespace tarvel {

namespace {

// 18 digits: far above the largest money text (about 9.2e16 cents) and any
// sum of three of them, far below the 64-bit limit.
constexpr std::size_t mostDigits = 18;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<std::int64_t> centsOfMoneyText(std::string_view text)
{
    text = withoutPadding(text);
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    const std::size_t point = text.size() >= 3 ? text.size() - 3 : std::string_view::npos;
    if (point == std::string_view::npos || point == 0 || text[point] != '.' || point + 2 > mostDigits)
        return std::nullopt;
    std::int64_t cents = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point)
            continue;
        if (!isDigit(text[i]))
            return std::nullopt;
        cents = cents * 10 + (text[i] - '0');
    }
    return negative ? -cents : cents;
}

std::string moneyTextOfCents(std::int64_t cents)
{
    // The magnitude as unsigned: even the most negative count has one.
    std::uint64_t magnitude = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0 || digits.size() < 3);
    digits.insert(digits.end() - 2, '.');
    return cents < 0 ? "-" + digits : digits;
}

std::string sumOfMoneyTexts(std::initializer_list<std::string_view> figures)
{
    std::int64_t sum = 0;
    for (std::string_view figure : figures) {
        const std::optional<std::int64_t> cents = centsOfMoneyText(figure);
        if (!cents)
            return {};
        sum += *cents; // each below 10^18 in magnitude: a few of them cannot overflow
    }
    return moneyTextOfCents(sum);
}

} // namespace tarvel
