/*
 * Rewrites the figures a window shows into French typography without recomputing them.
 * decimalParts splits a text into sign, whole digits and fraction digits. grouped puts the narrow
 * separator between groups of three integer digits, and frenchFigure joins the parts with a
 * decimal comma. In captions, captionNumberAt first gathers a number across blank-separated
 * thousand groups into a plain figure. sameDecimalNumber compares two texts by their parts once
 * insignificant zeros are trimmed.
 */
#include "FrenchFigures.h"

#include "Decompte.h"

#include <optional>

namespace tarvel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitsFrom(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - at;
}

// A decimal number taken apart: "-1234.5" -> "-", "1234", "5".
struct DecimalParts {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
};

// decimalSeparators: the characters that may stand for the decimal point.
std::optional<DecimalParts> decimalParts(std::string_view text, std::string_view decimalSeparators)
{
    // A separator must be followed by at least one digit, and the whole part must not be empty, so
    // ".5", "5." and "1.2x" all give no parts.
    DecimalParts parts;
    if (text.starts_with('-') || text.starts_with('+')) {
        parts.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    parts.whole = text.substr(0, digitsFrom(text, 0));
    text.remove_prefix(parts.whole.size());
    if (!text.empty() && decimalSeparators.find(text.front()) != std::string_view::npos) {
        parts.fraction = text.substr(1, digitsFrom(text, 1));
        if (parts.fraction.empty())
            return std::nullopt;
        text.remove_prefix(1 + parts.fraction.size());
    }
    if (parts.whole.empty() || !text.empty())
        return std::nullopt;
    return parts;
}

std::string grouped(std::string_view digits)
{
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: "1234"
        // puts one before the "2", giving "1 234".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += french::groupSeparator;
        out += digits[i];
    }
    return out;
}

std::string withUnit(std::string_view shown, std::string_view unit)
{
    const std::string_view text = withoutPadding(shown);
    // Only "." counts here, so "12,50" comes back untouched and without a unit.
    if (!decimalParts(text, "."))
        return std::string(text);
    return frenchFigure(text) + std::string(french::unitSeparator) + std::string(unit);
}

// The number that starts at `at` in a caption, as a plain figure ("19800.01"),
// and where it ends.
std::pair<std::string, std::size_t> captionNumberAt(std::string_view caption, std::size_t at)
{
    // For "39 600 F" this gathers "39", then " 600", and stops at " F". A blank followed by two or
    // four digits ends the number.
    std::string figure(caption.substr(at, digitsFrom(caption, at)));
    std::size_t end = at + figure.size();
    // A blank and exactly three digits continue it.
    while (end + 4 <= caption.size() && caption[end] == ' ' && digitsFrom(caption, end + 1) == 3) {
        figure += caption.substr(end + 1, 3);
        end += 4;
    }
    // A "." or "," with no digit after it, as at the end of a sentence, stays out of the number.
    if (end + 1 < caption.size() && (caption[end] == '.' || caption[end] == ',') && isDigit(caption[end + 1])) {
        const std::size_t fraction = digitsFrom(caption, end + 1);
        figure += '.';
        figure += caption.substr(end + 1, fraction);
        end += 1 + fraction;
    }
    return {figure, end};
}

std::string_view withoutLeadingZeros(std::string_view digits)
{
    while (digits.starts_with('0'))
        digits.remove_prefix(1);
    return digits;
}

std::string_view withoutTrailingZeros(std::string_view digits)
{
    while (digits.ends_with('0'))
        digits.remove_suffix(1);
    return digits;
}

} // namespace

std::string frenchFigure(std::string_view shown)
{
    const std::string_view text = withoutPadding(shown);
    const std::optional<DecimalParts> parts = decimalParts(text, ".");
    // A figure written with "+" is handed back as it stands.
    if (!parts || text.starts_with('+'))
        return std::string(text);
    std::string out = parts->negative ? "-" : "";
    out += grouped(parts->whole);
    if (!parts->fraction.empty())
        out += ',' + std::string(parts->fraction);
    return out;
}

std::string francs(std::string_view shown) { return withUnit(shown, "F"); }
std::string euros(std::string_view shown) { return withUnit(shown, "€"); }
std::string percentage(std::string_view shown) { return withUnit(shown, "%"); }

std::string frenchCaption(std::string_view caption)
{
    std::string out;
    std::size_t at = 0;
    while (at < caption.size()) {
        // Only a digit not preceded by another digit starts a number. Everything else is copied
        // byte by byte, so multi-byte characters pass through unchanged.
        if (!isDigit(caption[at]) || (at > 0 && isDigit(caption[at - 1]))) {
            out += caption[at++];
            continue;
        }
        const auto [figure, end] = captionNumberAt(caption, at);
        out += frenchFigure(figure);
        at = end;
    }
    return out;
}

bool sameDecimalNumber(std::string_view a, std::string_view b)
{
    const std::optional<DecimalParts> x = decimalParts(a, ".,");
    const std::optional<DecimalParts> y = decimalParts(b, ".,");
    if (!x || !y)
        return false;
    const std::string_view wholeX = withoutLeadingZeros(x->whole), wholeY = withoutLeadingZeros(y->whole);
    const std::string_view fractionX = withoutTrailingZeros(x->fraction),
                           fractionY = withoutTrailingZeros(y->fraction);
    // Zero matches zero whatever the signs, so "-0,00" and "0" are the same number. "007.50" and
    // "7,5" also match once the zeros are trimmed.
    const bool zero = wholeX.empty() && fractionX.empty();
    return wholeX == wholeY && fractionX == fractionY && (zero || x->negative == y->negative);
}

} // namespace tarvel
