#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// One line of the settings file as the store reads it (the file's format is
// told in the README):
//   "[General]", "[ general ]"      a section line, the store's own section
//   "[Other]", "[]"                  a section line of another section
//   "Left=300", "  Left = 300"      a value line, named "Left" (blanks around
//                                    the name dropped), text from after "="
//   "Taux%20TVA%201=..."            a value line whose name is escaped
//   "; note", "# note", "", "junk"  anything else: neither read nor changed
struct SettingsLine {
    enum class Kind { Other, Section, Value };
    Kind kind = Kind::Other;
    bool opensStoreSection = false; // Section: "General", in any case
    std::string_view rawName;       // Value: the name as written
    std::size_t textOffset = 0;     // Value: where its text starts in the line
    bool nameIsEscaped = false;     // Value: the name holds "%" escapes
    bool isBlank = false;           // Other: nothing but blanks
};

// How much of a line the store looks at to tell its kind: a section line
// whose "]", or a value line whose "=", comes later is taken as neither.
inline constexpr std::size_t settingsLineHeadLimit = 4096;

// The kind of a line from its first bytes `head` (without a byte order mark
// or line end); `whole` when head is the whole line. Where no value is
// wanted (in another section), a value line is taken as Other, unread.
SettingsLine readSettingsLine(std::string_view head, bool whole, bool valuesWanted = true);

// The name that a value line's raw name stands for: "%XX" is the character
// U+00XX, "%UXXXX" the UTF-16 code unit XXXX; any other "%" is itself.
//   "Taux%20Emolument%20n%B03" -> "Taux Emolument n°3"     "50%" -> "50%"
std::string settingsNameOf(std::string_view rawName);

// Whether a value line's raw name stands for `name`.
bool namesValue(const SettingsLine &line, std::string_view name);

// The line (without line end) that Tarvel writes for a value, or nothing
// when the name cannot be written (empty, holding a zero character, too
// long). The name is written as it is unless that would read otherwise (it
// holds "%", "=" or a line break, starts with a blank, "[", ";" or "#",
// ends with a blank): then those characters are written as "%XX", and the
// text in the escaped form. The text ends at its first zero character.
//   "Taux Emolument n°3", "12,5"  -> "Taux Emolument n°3=12,5"
//   "a=b", "1"                    -> "a%3Db=\"1\""
std::optional<std::string> settingsLineFor(std::string_view name, std::string_view text);

} // namespace tarvel
