/*
 * Helpers shared by JSON and terminal output. utf8SequenceLength checks one UTF-8 sequence, and
 * appendControlEscape writes a control as a JSON-style escape. printableText uses both: it escapes
 * C0, DEL and C1 controls so the text cannot steer a terminal, keeps valid sequences, and turns
 * bad bytes into U+FFFD.
 */
#include "TextEscapes.h"

#include <cstdint>

namespace tarvel {

namespace {

// U+0080 to U+009F in UTF-8: C2 80 to C2 9F.
bool isC1Control(std::string_view text, std::size_t i)
{
    // The size is checked before text[i + 1] is read, so a lone C2 at the end falls through to
    // utf8SequenceLength, which rejects it.
    return static_cast<std::uint8_t>(text[i]) == 0xC2 && i + 1 < text.size()
           && static_cast<std::uint8_t>(text[i + 1]) <= 0x9F;
}

} // namespace

std::size_t utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The second byte's range narrows to reject overlong forms and out-of-range code points: E0
    // needs A0 or more, so E0 80 80 gives 0.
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
    // A sequence cut short by the end of the text also gives 0.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    }
    return length;
}

void appendControlEscape(std::string &out, char32_t control)
{
    switch (control) {
    case U'\n': out += "\\n"; return;
    case U'\r': out += "\\r"; return;
    case U'\t': out += "\\t"; return;
    case U'\b': out += "\\b"; return;
    case U'\f': out += "\\f"; return;
    default: break;
    }
    static constexpr char hex[] = "0123456789abcdef";
    const auto v = static_cast<std::uint32_t>(control) & 0xFF;
    out += "\\u00";
    out += hex[v >> 4];
    out += hex[v & 0xF];
}

std::string printableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            appendControlEscape(out, byte);
            ++i;
        } else if (isC1Control(text, i)) {
            appendControlEscape(out, static_cast<std::uint8_t>(text[i + 1]));
            i += 2;
        } else if (const std::size_t length = utf8SequenceLength(text, i)) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += replacementCharacter;
            ++i;
        }
    }
    return out;
}

} // namespace tarvel
