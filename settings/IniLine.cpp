/*
 * Reads and builds single lines of the settings file without parsing it whole. IniLine sorts one
 * line by its first bytes. IniLayout::take is fed every line in file order. It skips the byte
 * order mark of the first line, takes the line end of the first line that has one, and tracks
 * whether lines lie before any section or inside a "[General]" section. It keeps the last line
 * naming the wanted value and the places where a new one could go. edit turns that state into one
 * byte range and its replacement. iniLineFor builds a value's line, and iniValueText reads its
 * text part.
 */
#include "IniLine.h"

#include "LegacyText.h"

namespace tarvel {

namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view storeSection = "[General]";

// All blanks give an empty view; otherwise blanks at both ends go: " a b\t" -> "a b".
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Lowercases ASCII letters only, so "GENERAL" and "General" match, and a name of another length
// fails at once.
bool isStoreSectionName(std::string_view name)
{
    constexpr std::string_view general = "general";
    if (name.size() != general.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((name[i] >= 'A' && name[i] <= 'Z' ? name[i] - 'A' + 'a' : name[i]) != general[i])
            return false;
    return true;
}

} // namespace

IniLine::IniLine(std::string_view head, bool whole, bool valuesWanted)
{
    const std::size_t start = head.find_first_not_of(blanks);
    if (start == std::string_view::npos) {
        // Blanks in a cut head are not a blank line, since more bytes follow.
        isBlank = whole;
        return;
    }
    if (head[start] == '[') {
        kind = Kind::Section;
        const std::size_t close = head.find(']', start + 1);
        // In a whole line without "]", close stays npos and the substring takes the rest, so
        // "[General" still opens the store section.
        if (close == std::string_view::npos && !whole)
            return; // a name longer than anything the store looks at
        opensStoreSection = isStoreSectionName(trimmed(head.substr(start + 1, close - start - 1)));
        return;
    }
    // Comments, and every line of another section, keep kind Other.
    if (head[start] == ';' || head[start] == '#' || !valuesWanted)
        return;
    const std::size_t equals = head.find('=', start);
    if (equals == std::string_view::npos)
        return;
    rawName = trimmed(head.substr(start, equals - start));
    // "=1" has an empty name and stays Other.
    if (!rawName.empty()) {
        kind = Kind::Value;
        textOffset = equals + 1;
    }
}

bool IniLine::names(std::string_view name) const
{
    return nameIsEscaped() ? legacyName(rawName) == name : rawName == name;
}

std::optional<std::string> iniValueText(std::string_view field, bool nameIsEscaped)
{
    if (nameIsEscaped || field.starts_with('"') || field.starts_with('@'))
        return legacyText(field);
    return std::string(field.substr(0, field.find('\0')));
}

std::optional<std::string> iniLineFor(std::string_view name, std::string_view text)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    // A name that needs no escape is written as it is.
    std::string line = escapedName(name);
    const bool plainName = line == name;
    if (!plainName && !isValidUtf8(name))
        return std::nullopt; // the escaped form cannot hold it
    line += '=';
    // The head must reach the "=": a line of 4097 bytes would put it at offset 4096, outside the
    // 4096 bytes a reader sees.
    if (line.size() > iniHeadLimit)
        return std::nullopt;
    text = text.substr(0, text.find('\0'));
    // A text stays raw only beside a plain name: iniValueText reads the text of an escaped name as
    // escaped.
    const bool plainText = plainName && !text.starts_with('"') && !text.starts_with('@')
        && text.find_first_of("\r\n") == std::string_view::npos;
    const std::optional<std::string> field = plainText ? std::optional(std::string(text)) : quotedText(text);
    return field ? std::optional(line + *field) : std::nullopt;
}

IniLayout::Place IniLayout::placeOf(const IniLineAt &line, bool isValue)
{
    return {line.start, line.start + line.length + line.endLength, line.endLength > 0, isValue};
}

void IniLayout::take(IniLineAt line)
{
    if (line.start == 0 && line.head.starts_with(byteOrderMark)) {
        line.start += byteOrderMark.size();
        line.length -= byteOrderMark.size();
        line.head.remove_prefix(byteOrderMark.size());
    }
    if (!seenLineEnd_ && line.endLength > 0) {
        seenLineEnd_ = true;
        lineEnd_ = line.endLength == 2 ? "\r\n" : "\n";
    }
    last_ = placeOf(line, false);
    const bool whole = line.length == line.head.size();
    // Value lines count only before any section or inside a store section.
    const IniLine read(line.head, whole, beforeSections_ || inStoreSection_);
    lastIsBlank_ = read.isBlank;
    if (read.kind == IniLine::Kind::Section) {
        beforeSections_ = false;
        // Each "[General]" line resets lastOfStoreSection_ to itself, so the last such section
        // gets the new line.
        inStoreSection_ = read.opensStoreSection;
        if (inStoreSection_)
            lastOfStoreSection_ = last_;
        return;
    }
    if (read.kind != IniLine::Kind::Value)
        return;
    (beforeSections_ ? lastValueBeforeSections_ : lastOfStoreSection_) = placeOf(line, true);
    // Later matches overwrite earlier ones, so the last line of the name counts.
    if (read.names(name_))
        value_ = ValueLine{line.start, line.length, line.start + read.textOffset, read.nameIsEscaped(),
                           whole ? std::optional(std::string(line.head.substr(read.textOffset))) : std::nullopt};
}

IniLayout::Edit IniLayout::edit(std::string_view line) const
{
    // Cuts up to length and not end, so the old line keeps its line end.
    if (value_)
        return {value_->start, value_->start + value_->length, std::string(line)};
    const std::string newLine = std::string(line) + lineEnd_;
    const std::optional<Place> &after = lastOfStoreSection_ ? lastOfStoreSection_ : lastValueBeforeSections_;
    if (after && after->isValue && !after->hasLineEnd)
        return {after->start, after->start, newLine};
    if (after)
        return {after->end, after->end, (after->hasLineEnd ? "" : lineEnd_) + newLine};
    const std::uint64_t size = last_.end;
    std::string inserted;
    // With nothing to follow, a last line without an end gets one, and a non-blank one gets a
    // blank line after it: "; note" gives "\n\n[General]\n" + line + "\n".
    if (size > 0 && !last_.hasLineEnd)
        inserted += lineEnd_;
    if (size > 0 && !lastIsBlank_)
        inserted += lineEnd_;
    return {size, size, inserted + std::string(storeSection) + lineEnd_ + newLine};
}

} // namespace tarvel
