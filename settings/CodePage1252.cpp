/*
 * Converts between UTF-8 and Windows code page 1252 through a 32-entry table for bytes 0x80-0x9F,
 * while every other byte maps to the code point of the same number. Turning a byte into text goes
 * through characterOf, then appendUtf8. The opposite direction walks the UTF-8 with nextCharacter
 * and maps each code point back with byteOf. It stops at the first malformed sequence or at the
 * first character that has no byte.
 */
#include "CodePage1252.h"

#include <array>
#include <cstddef>

namespace tarvel {

namespace {

// The characters of bytes 0x80-0x9F; the five undefined bytes keep the C1
// control character of their own number.
constexpr std::array<char32_t, 32> upperControlRange = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178',
};

constexpr unsigned char firstUpperControlByte = 0x80;

char32_t characterOf(unsigned char byte)
{
    // Bytes below 0x80 and from 0xA0 up fall through to their own value; 0x9A gives index 26,
    // which is U+0161.
    if (byte >= firstUpperControlByte) {
        const auto index = static_cast<std::size_t>(byte - firstUpperControlByte);
        if (index < upperControlRange.size())
            return upperControlRange[index];
    }
    return byte;
}

std::optional<unsigned char> byteOf(char32_t c)
{
    // Code points 0x80-0x9F are not mapped directly but must appear in the table, so U+0081 gives
    // 0x81 while U+0080 finds no byte.
    if (c < firstUpperControlByte || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    // A linear search over 32 entries: U+20AC is found at index 0, which gives 0x80.
    for (std::size_t i = 0; i < upperControlRange.size(); ++i) {
        if (upperControlRange[i] == c)
            return static_cast<unsigned char>(firstUpperControlByte + i);
    }
    return std::nullopt;
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The two-byte form covers U+0080-U+07FF: U+00B0 gives 0xC2 0xB0.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Code page 1252 holds nothing beyond the basic plane.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character that starts at `at`, moving `at` past it; nothing for a
// sequence that is not well-formed UTF-8.
std::optional<char32_t> nextCharacter(std::string_view utf8, std::size_t &at)
{
    // The caller must keep at below the size; the loop in codePage1252FromUtf8 does so.
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    if (lead < 0x80)
        return lead;
    int continuations = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt; // a continuation byte, or a lead byte of no character
    }
    for (int i = 0; i < continuations; ++i) {
        // A sequence cut off by the end of the text fails instead of reading past it.
        if (at >= utf8.size())
            return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[at]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
        ++at;
    }
    // Catches overlong three- and four-byte forms: E0 80 80 decodes to 0, which is below 0x800.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt; // overlong, beyond Unicode, or a surrogate
    return c;
}

} // namespace

std::optional<std::string> codePage1252FromUtf8(std::string_view utf8)
{
    std::string text;
    // Each character yields one byte from at least one input byte, so this reservation covers the
    // whole result.
    text.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        const std::optional<char32_t> c = nextCharacter(utf8, at);
        // One bad sequence or unmappable character discards the whole text; no partial result is
        // returned.
        if (!c)
            return std::nullopt;
        const std::optional<unsigned char> byte = byteOf(*c);
        if (!byte)
            return std::nullopt;
        text += static_cast<char>(*byte);
    }
    return text;
}

std::string utf8FromCodePage1252(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    // Each byte becomes one to three UTF-8 bytes, so the reservation is only a lower bound.
    for (char byte : text)
        appendUtf8(utf8, characterOf(static_cast<unsigned char>(byte)));
    return utf8;
}

} // namespace tarvel
