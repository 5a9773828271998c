#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// Where a value is in a settings file, and where its line goes when it has
// none: what one pass over the file tells, for a read and for a write.
struct SettingsFileLayout {
    struct ValueLine {
        std::uint64_t start = 0;      // first byte of the line (after a byte order mark)
        std::uint64_t length = 0;     // without its line end
        std::uint64_t textStart = 0;  // first byte of its text
        bool nameIsEscaped = false;
        std::optional<std::string> text; // its text, when the pass held the whole line
    };
    // The last line of the name in the store's sections: the one that counts.
    std::optional<ValueLine> value;

    // Where a new line of the name goes: after the last value line of the
    // last "[General]" section (after its section line if it has none), or
    // else after the last value line before any section line, or else at the
    // end of the file under a new "[General]" section line. (Before that value
    // line when it ends the file without a line end.)
    std::uint64_t insertAt = 0;
    bool insertNeedsLineEnd = false;      // the line before it has no line end
    bool insertNeedsSection = false;      // a "[General]" line must come first
    bool insertNeedsBlankLine = false;    // and a blank line before that one
    std::string lineEnd = "\n";           // the file's own: that of its first line
    std::uint64_t size = 0;
};

// One pass over the open file fd for the value `name`, up to `size` bytes
// (see SettingsFileScanner, whose NotAPlainFile it lets through). Throws
// std::system_error when the file cannot be read.
SettingsFileLayout scanSettingsFile(int fd, std::optional<std::uint64_t> size, std::string_view name);

// The text part of a value line, as the pass held it or read from the file;
// throws std::system_error when the file cannot be read.
std::string readValueField(int fd, const SettingsFileLayout::ValueLine &line);

} // namespace tarvel
