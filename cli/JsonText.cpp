#include "JsonText.h"

#include <cstdint>

namespace tarvel {

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t validSequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return length;
}

void appendEscapedControl(std::string &out, char c)
{
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    default: break;
    }
    static constexpr char hex[] = "0123456789abcdef";
    const auto v = static_cast<std::uint8_t>(c);
    out += "\\u00";
    out += hex[v >> 4];
    out += hex[v & 0xF];
}

bool needsNoEscape(char c)
{
    const auto u = static_cast<std::uint8_t>(c);
    return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
}

} // namespace

void appendJsonString(std::string &out, std::string_view text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        // Plain characters go in whole runs.
        std::size_t run = i;
        while (run < text.size() && needsNoEscape(text[run]))
            ++run;
        out.append(text.substr(i, run - i));
        if ((i = run) == text.size())
            break;

        const char c = text[i];
        if (static_cast<std::uint8_t>(c) < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else {
                appendEscapedControl(out, c);
            }
            ++i;
            continue;
        }
        const std::size_t length = validSequenceLength(text, i);
        if (length == 0) {
            out += replacementCharacter;
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    out += '"';
}

} // namespace tarvel
