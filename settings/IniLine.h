#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// One line of the settings file (the format is told in the README), from
// its first bytes `head`, without a byte order mark or line end; `whole`
// when head is the whole line:
//   "[General]", "[ general ]"      a section line, the store's own section
//   "[Other]", "[]"                  a section line of another section
//   "Left=300", "  Left = 300"      a value line named "Left" (blanks around
//                                    the name dropped), its text after "="
//   "Taux%20TVA%201=..."            a value line whose name is escaped
//   "; note", "# note", "", "junk"  anything else: neither read nor changed
// A section whose "]", or a name whose "=", comes later than iniHeadLimit
// bytes into the line is not seen. Where no value is wanted (in another
// section), a value line is taken as any other line, unread.
struct IniLine {
    enum class Kind { Other, Section, Value };

    IniLine(std::string_view head, bool whole, bool valuesWanted = true);

    Kind kind = Kind::Other;
    bool isBlank = false;           // nothing but blanks
    bool opensStoreSection = false; // "[General]", in any case
    std::string_view rawName;       // a value's name as written
    std::size_t textOffset = 0;     // where a value's text starts

    bool nameIsEscaped() const { return rawName.find('%') != std::string_view::npos; }
    // Whether the value line stands for `name`.
    bool names(std::string_view name) const;
};

inline constexpr std::size_t iniHeadLimit = 4096;

// What the text part of a value line holds: the text as it stands, or in
// the escaped form (LegacyText) when it starts with '"' or '@' or the name is
// escaped; nothing for a value of another type than text. Either ends at its
// first zero character.
//   "  19.6 ; x" -> "  19.6 ; x"     "\"19.6\"" -> "19.6"
std::optional<std::string> iniValueText(std::string_view field, bool nameIsEscaped);

// The line (without line end) that Tarvel writes for a value, or nothing when
// the file cannot hold it (an empty name, one with a zero character, longer
// than the head limit, or a name or text that must be escaped but is not
// UTF-8). Name and text are written as they stand unless they would read
// otherwise; then in the escaped forms. The text ends at its first zero
// character.
//   "Taux Emolument n°3", "12,5"  -> "Taux Emolument n°3=12,5"
//   "a=b", "1"                    -> "a%3Db=\"1\""
std::optional<std::string> iniLineFor(std::string_view name, std::string_view text);

// A line of a file as one pass over it gives it.
struct IniLineAt {
    std::uint64_t start = 0;  // offset of its first byte
    std::uint64_t length = 0; // without its line end
    unsigned endLength = 0;   // 1 for "\n", 2 for "\r\n", 0 for a last line without one
    std::string_view head;    // its first min(length, iniHeadLimit) bytes
};

// One pass over the lines of a file for the value `name`: the line that
// counts for it (the last of the name in the store's sections), and where a
// new line goes when there is none: after the last value line of the last
// "[General]" section (after its section line if it has none), or else after
// the last value line before any section line (before it when it ends the
// file without a line end, whose "\r" would leave its text), or else at the
// end of the file under a new "[General]" line. New lines take the line end
// of the file's first line.
class IniLayout {
public:
    explicit IniLayout(std::string_view name) : name_(name) {}

    // The lines, in the order of the file.
    void take(IniLineAt line);

    struct ValueLine {
        std::uint64_t start = 0;
        std::uint64_t length = 0;
        std::uint64_t textStart = 0;
        bool nameIsEscaped = false;
        std::optional<std::string> field; // its text part, when the pass saw all of it
    };
    const std::optional<ValueLine> &value() const { return value_; }

    // The bytes [cutFrom, cutTo) of the file that give way to `inserted` for
    // the value's new line (without line end).
    struct Edit {
        std::uint64_t cutFrom = 0;
        std::uint64_t cutTo = 0;
        std::string inserted;
    };
    Edit edit(std::string_view line) const;

private:
    // Where a line is, as a place to put a new line after (or before) it.
    struct Place {
        std::uint64_t start = 0;
        std::uint64_t end = 0; // after its line end
        bool hasLineEnd = false;
        bool isValue = false;
    };
    static Place placeOf(const IniLineAt &line, bool isValue);

    std::string_view name_;
    std::optional<ValueLine> value_;
    std::string lineEnd_ = "\n";
    bool seenLineEnd_ = false;
    bool beforeSections_ = true;
    bool inStoreSection_ = false;
    std::optional<Place> lastOfStoreSection_; // its last value line, or itself
    std::optional<Place> lastValueBeforeSections_;
    Place last_;
    bool lastIsBlank_ = false;
};

} // namespace tarvel
