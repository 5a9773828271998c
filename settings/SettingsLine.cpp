/*
 * Reads and writes single lines of the settings file. readSettingsLine tells a line's kind from
 * its first bytes, and namesValue matches a value line's name, decoding "%" escapes through
 * settingsNameOf. settingsLineFor builds the line written for a name and a text, escaping the name
 * with escapedName where needed. Because settingsNameOf undoes what escapedName writes, a change
 * to either must be made in both.
 */
#include "SettingsLine.h"

#include "HexDigit.h"
#include "SettingsValueText.h"
#include "Utf16Text.h"

namespace tarvel {

namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Spaces and tabs are dropped from both ends, and a text of blanks only gives the empty view: "
// Left " -> "Left".
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Only ASCII capitals are folded, so "GENERAL" matches but any other byte must equal "general"
// exactly.
bool isStoreSectionName(std::string_view name)
{
    constexpr std::string_view general = "general";
    if (name.size() != general.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
        if (c != general[i])
            return false;
    }
    return true;
}

SettingsLine sectionLine(std::string_view head, std::size_t open, bool whole)
{
    SettingsLine line;
    line.kind = SettingsLine::Kind::Section;
    // A head cut short without "]" still counts as a section line, so it ends the section before
    // it, but it never opens the store's own.
    const std::size_t close = head.find(']', open + 1);
    if (close == std::string_view::npos && !whole)
        return line; // a name longer than anything the store looks at
    // On a whole line without "]", the rest of the line is the name, so "[General" opens the
    // store's section.
    const std::size_t end = close == std::string_view::npos ? head.size() : close;
    line.opensStoreSection = isStoreSectionName(trimmed(head.substr(open + 1, end - open - 1)));
    return line;
}

// The code unit of `count` hexadecimal digits at text[at], if they are there.
std::optional<char16_t> hexUnit(std::u16string_view text, std::size_t at, std::size_t count)
{
    // Callers never pass an `at` beyond text.size(), so this cannot wrap; four hex digits always
    // fit a char16_t.
    if (text.size() - at < count)
        return std::nullopt;
    unsigned value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = hexDigitValue(text[at + i]);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<char16_t>(value);
}

// front() and back() need a non-empty name, which settingsLineFor checks first. These tests match
// the ones escapedName applies byte by byte.
bool isPlainName(std::string_view name)
{
    return name.find_first_of("%=\r\n") == std::string_view::npos
        && std::string_view(" \t[;#").find(name.front()) == std::string_view::npos
        && blanks.find(name.back()) == std::string_view::npos && !name.starts_with(byteOrderMark);
}

// The name with "%XX" in place of each character that would read otherwise.
std::string escapedName(std::string_view name)
{
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    std::size_t i = 0;
    if (name.starts_with(byteOrderMark)) {
        escaped = "%UFEFF";
        i = byteOrderMark.size();
    }
    // Bytes are escaped, not characters. Every escaped byte is ASCII, so settingsNameOf's "%XX" as
    // U+00XX gives the same byte back: "a=b" -> "a%3Db", "50%" -> "50%25".
    for (; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool alwaysEscaped = std::string_view("%=\r\n").find(name[i]) != std::string_view::npos;
        const bool badFirst = i == 0 && std::string_view(" \t[;#").find(name[i]) != std::string_view::npos;
        const bool badLast = i + 1 == name.size() && blanks.find(name[i]) != std::string_view::npos;
        if (alwaysEscaped || badFirst || badLast) {
            escaped += '%';
            escaped += hexDigits[c >> 4];
            escaped += hexDigits[c & 0xF];
        } else {
            escaped += name[i];
        }
    }
    return escaped;
}

} // namespace

SettingsLine readSettingsLine(std::string_view head, bool whole, bool valuesWanted)
{
    const std::size_t start = head.find_first_not_of(blanks);
    // Only a whole line of blanks is blank; a head cut short may go on with anything.
    if (start == std::string_view::npos) {
        SettingsLine blank;
        blank.isBlank = whole;
        return blank;
    }
    const char first = head[start];
    if (first == '[')
        return sectionLine(head, start, whole);
    if (first == ';' || first == '#' || !valuesWanted)
        return {};
    const std::size_t equals = head.find('=', start);
    if (equals == std::string_view::npos)
        return {};
    SettingsLine line;
    line.rawName = trimmed(head.substr(start, equals - start));
    if (line.rawName.empty())
        return {};
    line.kind = SettingsLine::Kind::Value;
    // This is an offset in head just past the first "=", so "a=b=c" names "a" with text "b=c".
    line.textOffset = equals + 1;
    line.nameIsEscaped = line.rawName.find('%') != std::string_view::npos;
    return line;
}

std::string settingsNameOf(std::string_view rawName)
{
    const std::u16string raw = utf16FromUtf8(rawName);
    std::u16string name;
    // Escapes are decoded on UTF-16 code units so that "%UXXXX" can place one unit: "n%B03" ->
    // 'n', 0xB0, '3' -> "n°3".
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] == u'%' && i + 1 < raw.size()) {
            const bool wide = raw[i + 1] == u'U';
            const std::size_t digitsAt = wide ? i + 2 : i + 1;
            // A "%" without enough hex digits after it, "%U" included, stays a literal "%".
            if (const std::optional<char16_t> unit = hexUnit(raw, digitsAt, wide ? 4 : 2)) {
                name += *unit;
                i = digitsAt + (wide ? 4 : 2);
                continue;
            }
        }
        name += raw[i++];
    }
    return utf8FromUtf16(name);
}

bool namesValue(const SettingsLine &line, std::string_view name)
{
    return line.nameIsEscaped ? settingsNameOf(line.rawName) == name : line.rawName == name;
}

std::optional<std::string> settingsLineFor(std::string_view name, std::string_view text)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const bool plain = isPlainName(name);
    // The escaped name is read back through UTF-16, which needs valid UTF-8.
    if (!plain && !isValidUtf8(name))
        return std::nullopt; // the escaped form cannot hold it
    std::string line = plain ? std::string(name) : escapedName(name);
    line += '=';
    // The name and "=" must fit in the head the reader looks at, or the line would read as Other.
    if (line.size() > settingsLineHeadLimit)
        return std::nullopt;
    // Passing !plain makes the text take the escaped form whenever the name is escaped, the form
    // readValueText expects then.
    const std::optional<std::string> field = valueTextField(text.substr(0, text.find('\0')), !plain);
    if (!field)
        return std::nullopt;
    return line + *field;
}

} // namespace tarvel
