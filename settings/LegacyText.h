#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// The escaped forms in which earlier versions of Tarvel (through QSettings)
// wrote every name and text of the settings file, and in which Tarvel still
// writes a name or text that would read otherwise as it stands. UTF-8 here;
// an escape stands for a UTF-16 code unit, a byte that is not UTF-8 for
// U+FFFD.

// A name: "%XX" is the character U+00XX, "%UXXXX" the code unit XXXX; any
// other "%" is itself.
//   "Taux%20Emolument%20n%B03" -> "Taux Emolument n°3"     "50%" -> "50%"
std::string legacyName(std::string_view rawName);

// The name with "%XX" in place of each character that would read otherwise
// in a line: "%", "=" or a line break anywhere, a blank, "[", ";" or "#"
// first, a blank last; a byte order mark first is "%UFEFF".
//   "a=b" -> "a%3Db"      " n " -> "%20n%20"
std::string escapedName(std::string_view name);

// A text: inside double quotes everything is kept; outside them blanks at
// either end are dropped, ";" starts a comment and "," separates the items
// of a list, which reads as the items joined with ",". Backslash escapes:
// \\ \" \' \? \a \b \f \n \r \t \v, \x and hexadecimal digits, \ and octal
// digits; a backslash and any other character after it are dropped. Then
// "@@" at the start stands for "@", "@String(...)" for the text inside,
// "@ByteArray()" for the empty text; any other "@Type(...)" holds a value of
// another type than text (nothing), and so does a list with an item that
// starts with a single "@". The text ends at its first zero character.
//   "\"    20.60\"" -> "    20.60"     "1, 5" -> "1,5"     "x ; note" -> "x"
//   "@@abc" -> "@abc"     "@abc" -> "@abc"     "@String(ab)" -> "ab"
//   "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)" -> nothing     "@Rect(1 2)" -> nothing
std::optional<std::string> legacyText(std::string_view field);

// The text in double quotes, with \\, \", \n and \r, a leading "@" doubled;
// nothing when it is not UTF-8, which the escaped form cannot hold.
//   "@x" -> "\"@@x\""     "a\nb" -> "\"a\\nb\""
std::optional<std::string> quotedText(std::string_view text);

// Whether every byte of the text belongs to a valid UTF-8 sequence.
bool isValidUtf8(std::string_view text);

} // namespace tarvel
