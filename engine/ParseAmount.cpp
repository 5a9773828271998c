/*
 * Reads a decimal amount by scanning the longest well-formed prefix of the text once, left to
 * right, with a position that only moves forward. Digits before and after the point feed one
 * extended accumulator, each step a multiply by ten and an add. The count of fraction digits and
 * the exponent then combine into a single power-of-ten scaling, and the result is narrowed to
 * Real48.
 */
#include "ParseAmount.h"

#include "PowersOfTen.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvel {

namespace {

// Exponents beyond nine digits are outside the supported input; saturating
// keeps them well defined (any such exponent scales to overflow or zero).
constexpr std::int64_t exponentCap = 10'000'000'000;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

class AmountScanner {
public:
    explicit AmountScanner(std::string_view text) : text_(text) {}

    // Reads the longest well-formed prefix: blanks, sign, digits, fraction,
    // exponent. An "E" not followed by an (optionally signed) digit is not
    // part of the prefix.
    Extended read()
    {
        skipBlanks();
        const bool negative = readSign();
        // Zero digits are accepted, so "" and "- 5" leave the accumulator at zero.
        readDigits(false);
        if (peek() == '.') {
            ++pos_;
            readDigits(true);
        }
        // Worked: "12.5" gives accumulator 125 and one fraction digit, so scale(-1) divides by 10;
        // "1.5e2" gives 15 and scale(1).
        const std::int64_t exponent = readExponent();
        Extended value = scale(exponent - fractionDigits_);
        return negative ? -value : value;
    }

private:
    // Past the end it yields '\0', which no step accepts, so every loop stops there.
    char peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    void skipBlanks()
    {
        while (peek() == ' ')
            ++pos_;
    }

    bool readSign()
    {
        const char c = peek();
        if (c != '+' && c != '-')
            return false;
        ++pos_;
        return c == '-';
    }

    void readDigits(bool fraction)
    {
        static const std::array<Extended, 10> digitValues = [] {
            std::array<Extended, 10> v{};
            for (int d = 0; d < 10; ++d)
                v[static_cast<std::size_t>(d)] = Extended::fromInt64(d);
            return v;
        }();
        static const Extended ten = Extended::fromInt64(10);
        while (isDigit(peek())) {
            accumulator_ = accumulator_ * ten + digitValues[static_cast<std::size_t>(peek() - '0')];
            if (fraction)
                ++fractionDigits_;
            ++pos_;
        }
    }

    std::int64_t readExponent()
    {
        const char e = peek();
        if (e != 'e' && e != 'E')
            return 0;
        // Looks ahead with a local index; pos_ moves only once a digit confirms the exponent, so
        // "3e" reads 3.
        std::size_t p = pos_ + 1;
        bool negative = false;
        if (p < text_.size() && (text_[p] == '+' || text_[p] == '-'))
            negative = text_[p++] == '-';
        if (p >= text_.size() || !isDigit(text_[p]))
            return 0; // the prefix ends before the "E"
        std::int64_t exponent = 0;
        for (; p < text_.size() && isDigit(text_[p]); ++p) {
            // Past the cap, further digits are dropped, which keeps exponent * 10 within int64.
            if (exponent < exponentCap)
                exponent = exponent * 10 + (text_[p] - '0');
        }
        pos_ = p;
        return negative ? -exponent : exponent;
    }

    Extended scale(std::int64_t decimalExponent) const
    {
        if (decimalExponent == 0)
            return accumulator_;
        const bool multiply = decimalExponent > 0;
        // A negative exponent divides by 10^|k| rather than multiplying by a reciprocal.
        return scaleByPowerOfTen(accumulator_, multiply ? decimalExponent : -decimalExponent, multiply);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    Extended accumulator_;
    std::int64_t fractionDigits_ = 0;
};

} // namespace

Real48 parseAmount(std::string_view text)
{
    return Real48::fromExtended(AmountScanner(text).read());
}

} // namespace tarvel
