#include "EuroValue.h"

#include "MoneyCents.h"

#include <optional>

namespace tarvel {

std::int64_t euroCentsOfFrancCents(std::int64_t francCents)
{
    // f * 100000 / 655957 in two steps, so that no product leaves 64 bits:
    // f = whole * 655957 + rest gives whole * 100000 + rest * 100000 / 655957,
    // and only the second part has a fraction to round.
    const std::uint64_t magnitude =
        francCents < 0 ? 0 - static_cast<std::uint64_t>(francCents) : static_cast<std::uint64_t>(francCents);
    constexpr auto numerator = static_cast<std::uint64_t>(francsPerEuroNumerator);
    constexpr auto denominator = static_cast<std::uint64_t>(francsPerEuroDenominator);
    const std::uint64_t whole = magnitude / numerator;
    const std::uint64_t rest = magnitude % numerator;
    // round(rest * d / n), a half up: floor((2 * rest * d + n) / (2 * n)).
    const std::uint64_t roundedRest = (2 * rest * denominator + numerator) / (2 * numerator);
    const auto euroCents = static_cast<std::int64_t>(whole * denominator + roundedRest);
    return francCents < 0 ? -euroCents : euroCents;
}

std::string euroTextOf(std::string_view francText)
{
    const std::optional<std::int64_t> cents = centsOfMoneyText(francText);
    return cents ? moneyTextOfCents(euroCentsOfFrancCents(*cents)) : std::string();
}

} // namespace tarvel
