#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// Windows code page 1252, the single-byte text of the registry's ANSI API,
// against the UTF-8 of the store's interface.
//
// Bytes 0x00-0x7F are ASCII, 0xA0-0xFF are U+00A0-U+00FF, 0x80-0x9F hold
// the 27 characters of the Windows table ("€", "‚", "Œ", "™", "Ÿ", ...).
// The five bytes that the table leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the C1 control characters of the same number, as the
// Windows conversion functions take them, so that every byte a registry
// value may hold reads as a character and writes back as the same byte.
//
//   "Taux Emolument n°3"  <->  "Taux Emolument n" 0xB0 "3"
//   "€"  <->  0x80        U+0081  <->  0x81        "Ÿ"  <->  0x9F

// The text in code page 1252, or nothing when it is not valid UTF-8 (a
// truncated or overlong sequence, a surrogate) or holds a character that the
// code page has not, such as "Ā", "→" or any character outside the basic
// plane: such a text cannot be stored, and no look-alike is put in its place.
//   "é à ç"  -> 0xE9 0x20 0xE0 0x20 0xE7      "x→y"  -> nothing
std::optional<std::string> codePage1252FromUtf8(std::string_view utf8);

// The UTF-8 of a code-page-1252 text. Every byte has its character, so this
// never fails; a zero byte stays a zero character.
//   0x6E 0xB0 0x33  -> "n°3"      0x80  -> "€"
std::string utf8FromCodePage1252(std::string_view text);

} // namespace tarvel
