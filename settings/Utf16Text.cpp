/*
 * Converts between UTF-8 and UTF-16 and checks UTF-8 validity, all through one decoder, decodeAt.
 * decodeAt accepts a complete, shortest-form, non-surrogate sequence up to U+10FFFF and reports
 * length 0 for anything else. Going from UTF-8 to UTF-16, each rejected byte becomes U+FFFD and
 * the scan moves on by that one byte. Going the other way, each unpaired surrogate becomes U+FFFD.
 * appendUtf8 encodes the code points that both directions produce.
 */
#include "Utf16Text.h"

namespace tarvel {

namespace {

constexpr char16_t replacement = 0xFFFD;

bool isContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// The code point of the valid sequence at text[at], and its length; length 0
// when the bytes there are no valid sequence.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded decodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    // Continuation bytes 0x80 to 0xBF and leads 0xF8 to 0xFF match none of the branches and fail
    // in the final else.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {};
    }
    // A sequence cut short at the end of the text fails here, before any byte past the end is
    // read.
    if (text.size() - at < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(c))
            return {};
        codePoint = (codePoint << 6) | (c & 0x3F);
    }
    // Overlong forms fail on smallest: C0 80 decodes to 0, which is below 0x80. Leads F5 to F7,
    // and F4 90 80 80, go beyond 0x10FFFF. ED A0 80 decodes to the surrogate D800. All of these
    // fail.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return {codePoint, length};
}

void appendUtf8(std::string &out, char32_t c)
{
    // Callers pass at most 0x10FFFF, the largest value that decodeAt or a surrogate pair can give,
    // so four bytes are always enough.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::u16string utf16FromUtf8(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = decodeAt(utf8, at);
        if (d.length == 0) {
            // One U+FFFD is written per rejected byte: a truncated E2 82 at the end gives two, and
            // ED A0 80 gives three.
            out += replacement;
            ++at;
            continue;
        }
        if (d.codePoint >= 0x10000) {
            // For U+1F600, v is 0xF600; the high unit is D800 + 0x3D = D83D and the low unit is
            // DC00 + 0x200 = DE00.
            const char32_t v = d.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(d.codePoint);
        }
        at += d.length;
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t c = utf16[i];
        if (isHighSurrogate(c) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the extra ++i
            // skips the low unit.
            appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            // A high unit at the end or before a non-low unit, and a low unit standing alone, each
            // become EF BF BD.
            appendUtf8(out, replacement);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

bool isValidUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = decodeAt(text, at).length;
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace tarvel
