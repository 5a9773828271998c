#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvel {

// The fixed conversion rate of the franc: 6.55957 francs for one euro, as
// the text the décompte prints and as the fraction it is exactly.
inline constexpr std::string_view francsPerEuroText = "6.55957";
inline constexpr std::int64_t francsPerEuroNumerator = 655957;   // 6.55957 =
inline constexpr std::int64_t francsPerEuroDenominator = 100000; //   655957 / 100000

// The euro value of an amount in francs, both in cents: the francs divided
// by the rate itself (never multiplied by a rounded inverse), rounded to the
// nearest cent, a half cent away from zero, so that a negative amount is
// worth exactly the opposite of its magnitude. Exact for every count: only
// integers are used. No amount ever lies exactly on a half cent (655957 is
// odd), but one can come as close as 1/1311914 of a cent to it.
//   100 (1.00 F) -> 15 (0.15 €)        3400000 -> 518327
//   -100 -> -15                        655957 -> 100000
std::int64_t euroCentsOfFrancCents(std::int64_t francCents);

// The euro value of a figure in francs as the window writes it ("888.00"),
// as a money text ("135.37"); the empty text when the figure is not a money
// text (centsOfMoneyText).
std::string euroTextOf(std::string_view francText);

} // namespace tarvel
