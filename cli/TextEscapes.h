#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvel {

// U+FFFD in UTF-8, in place of bytes that are not UTF-8.
inline constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence that starts at text[i] (1 to 4), or
// 0 where the bytes there are not UTF-8 (overlong forms and surrogates
// included).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

// Appends the escape of a control character, U+0000 to U+009F, as JSON
// writes it: \n, \r, \t, \b, \f, or \u followed by four hexadecimal digits.
//   '\x1b' -> "\u001b",  U+009B -> "\u009b"
void appendControlEscape(std::string &out, char32_t control);

// The text with every control character (U+0000 to U+001F, U+007F to U+009F)
// escaped as JSON escapes it and every byte that is not UTF-8 replaced by
// U+FFFD; the other characters, backslashes included, as they are. What a
// terminal may be given of a text from outside: nothing in it can move the
// cursor, change the colours or break a line.
//   "12\x1b[31m" -> "12\u001b[31m",  "1\n2" -> "1\n2" (a backslash and an n)
std::string printableText(std::string_view text);

} // namespace tarvel
