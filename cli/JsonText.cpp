/*
 * Writes text as a JSON string literal. Runs of plain ASCII are copied at once, and each other
 * byte is handled by itself: quotes and backslashes get a backslash, controls go through
 * appendControlEscape, and bytes from 0x80 up are kept only as whole valid UTF-8 sequences.
 */
#include "JsonText.h"

#include "TextEscapes.h"

#include <cstdint>

namespace tarvel {

namespace {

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
                appendControlEscape(out, static_cast<std::uint8_t>(c));
            }
            ++i;
            continue;
        }
        const std::size_t length = utf8SequenceLength(text, i);
        // A byte that starts no valid sequence becomes U+FFFD, and only that one byte is skipped.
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
