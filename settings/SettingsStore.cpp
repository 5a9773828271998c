/*
 * Gives a text-only backend typed reads and writes, with every call going straight to the backend.
 * Strings pass through unchanged. Integers are written as decimal text and read back by a parser
 * that also takes "$" and "0x" hexadecimal. A missing or unparsable value reads as the caller's
 * default.
 */
#include "SettingsStore.h"

#include "SettingsBackend.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace tarvel {

namespace {

// One or more digits of base and nothing else, with the sign applied;
// nothing beyond the signed 32-bit range.
std::optional<std::int32_t> integerOf(std::string_view digits, int base, bool negative)
{
    if (digits.empty())
        return std::nullopt;
    // Capping the magnitude at 2^31 after each digit keeps every step within int64 and still
    // admits -2147483648.
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        // (c | 0x20) lowers ASCII letters. Other characters map to base, and 'a'–'f' are at least
        // 10, so a base-10 read rejects both.
        const int digit = c >= '0' && c <= '9' ? c - '0'
                        : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                               : base;
        if (digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > std::int64_t{1} << 31)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Only the positive side can overflow: "2147483648" is refused and "-2147483648" kept.
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// "0x"/"0X" and hexadecimal digits, nothing else; or leading blanks, an
// optional sign, then decimal digits, or "$" and hexadecimal digits.
std::optional<std::int32_t> storedInteger(std::string_view text)
{
    // The "0x" form takes no blanks or sign. "0x" alone falls through to the decimal path and
    // fails there.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return integerOf(text.substr(2), 16, false);
    // Only spaces are skipped, and only before the sign: "-$1F" -> -31, while "- 5" fails.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    if (text.starts_with('$'))
        return integerOf(text.substr(1), 16, negative);
    return integerOf(text, 10, negative);
}

} // namespace

SettingsStore::SettingsStore() : backend_(makeUserSettingsBackend()) {}

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend) : backend_(std::move(backend)) {}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::readString(std::string_view name, std::string_view defaultText) const
{
    std::optional<std::string> text = backend_->read(name);
    return text ? std::move(*text) : std::string(defaultText);
}

void SettingsStore::writeString(std::string_view name, std::string_view text)
{
    backend_->write(name, text);
}

std::int32_t SettingsStore::readInteger(std::string_view name, std::int32_t defaultValue) const
{
    const std::optional<std::string> text = backend_->read(name);
    return text ? storedInteger(*text).value_or(defaultValue) : defaultValue;
}

void SettingsStore::writeInteger(std::string_view name, std::int32_t value)
{
    backend_->write(name, std::to_string(value));
}

std::string SettingsStore::location() const
{
    return backend_->location();
}

} // namespace tarvel
