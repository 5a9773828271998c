#pragma once

#include <string>
#include <string_view>

namespace tarvel {

// UTF-8 against UTF-16, for the parts of the settings file written as
// earlier versions wrote them, whose escapes ("%U00B0", "\x20ac") stand for
// UTF-16 code units.

// The UTF-16 of a UTF-8 text; each byte that does not belong to a valid
// sequence (truncated, overlong, a surrogate, beyond U+10FFFF) becomes U+FFFD.
//   "n\xC2\xB0" -> u"n\u00B0"        "a\xFF" -> u"a\uFFFD"
std::u16string utf16FromUtf8(std::string_view utf8);

// The UTF-8 of UTF-16 code units; a surrogate without its pair becomes U+FFFD.
//   u"\u20AC" -> "\xE2\x82\xAC"      u"\xD83D\xDE00" -> "\xF0\x9F\x98\x80"
std::string utf8FromUtf16(std::u16string_view utf16);

// Whether every byte of the text belongs to a valid UTF-8 sequence.
bool isValidUtf8(std::string_view text);

} // namespace tarvel
