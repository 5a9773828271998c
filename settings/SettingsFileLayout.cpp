#include "SettingsFileLayout.h"

#include "SettingsFileScanner.h"
#include "SettingsLine.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace tarvel {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Where a line is, as a place to put a new line after (or before) it.
struct LinePlace {
    std::uint64_t start = 0;
    std::uint64_t end = 0; // offset just after the line and its line end
    bool hasLineEnd = false;
    bool isValueLine = false;
};

LinePlace placeOf(const ScannedLine &line, bool isValueLine = false)
{
    return {line.start, line.start + line.length + line.endLength, line.endLength > 0, isValueLine};
}

// The pass itself: what each line tells, kept as far as the layout needs it.
class LayoutPass {
public:
    explicit LayoutPass(std::string_view name) : name_(name) {}

    void take(ScannedLine line)
    {
        if (line.start == 0 && line.head.starts_with(byteOrderMark)) {
            line.start += byteOrderMark.size();
            line.length -= byteOrderMark.size();
            line.head.remove_prefix(byteOrderMark.size());
        }
        if (!seenLineEnd_ && line.endLength > 0) {
            seenLineEnd_ = true;
            layout_.lineEnd = line.endLength == 2 ? "\r\n" : "\n";
        }
        last_ = placeOf(line);

        const SettingsLine read =
            readSettingsLine(line.head, line.length == line.head.size(), beforeSections_ || inStoreSection_);
        lastIsBlank_ = read.isBlank;
        if (read.kind == SettingsLine::Kind::Section) {
            beforeSections_ = false;
            inStoreSection_ = read.opensStoreSection;
            if (inStoreSection_)
                lastStoreSection_ = placeOf(line); // its value lines come after it
        } else if (read.kind == SettingsLine::Kind::Value) {
            takeValueLine(line, read);
        }
    }

    SettingsFileLayout finish(std::uint64_t size)
    {
        layout_.size = size;
        if (lastStoreSection_) {
            insertAfter(*lastStoreSection_);
        } else if (lastValueBeforeSections_) {
            insertAfter(*lastValueBeforeSections_);
        } else {
            layout_.insertAt = size;
            layout_.insertNeedsSection = true;
            layout_.insertNeedsLineEnd = size > 0 && !last_.hasLineEnd;
            layout_.insertNeedsBlankLine = size > 0 && !lastIsBlank_;
        }
        return layout_;
    }

private:
    void takeValueLine(const ScannedLine &line, const SettingsLine &read)
    {
        if (beforeSections_)
            lastValueBeforeSections_ = placeOf(line, true);
        else
            lastStoreSection_ = placeOf(line, true);
        if (!namesValue(read, name_))
            return;
        layout_.value = SettingsFileLayout::ValueLine{line.start, line.length, line.start + read.textOffset,
                                                      read.nameIsEscaped, std::nullopt};
        if (line.length == line.head.size())
            layout_.value->text = std::string(line.head.substr(read.textOffset));
    }

    // After the line; but before a value line that ends the file without a
    // line end: one added to it would take a "\r" it ends with out of its
    // text ("Top=8\r" would read as "8").
    void insertAfter(const LinePlace &line)
    {
        if (line.isValueLine && !line.hasLineEnd) {
            layout_.insertAt = line.start;
            return;
        }
        layout_.insertAt = line.end;
        layout_.insertNeedsLineEnd = !line.hasLineEnd;
    }

    std::string_view name_;
    SettingsFileLayout layout_;
    bool beforeSections_ = true;
    bool inStoreSection_ = false;
    bool seenLineEnd_ = false;
    std::optional<LinePlace> lastStoreSection_; // its last value line, or itself
    std::optional<LinePlace> lastValueBeforeSections_;
    LinePlace last_;
    bool lastIsBlank_ = false;
};

} // namespace

SettingsFileLayout scanSettingsFile(int fd, std::optional<std::uint64_t> size, std::string_view name)
{
    SettingsFileScanner scanner(fd, size, settingsLineHeadLimit);
    LayoutPass pass(name);
    std::uint64_t scanned = 0;
    while (const std::optional<ScannedLine> line = scanner.next()) {
        pass.take(*line);
        scanned = line->start + line->length + line->endLength;
    }
    return pass.finish(scanned);
}

std::string readValueField(int fd, const SettingsFileLayout::ValueLine &line)
{
    if (line.text)
        return *line.text;
    std::string field(line.start + line.length - line.textStart, '\0');
    std::size_t done = 0;
    while (done < field.size()) {
        const ssize_t got = ::pread(fd, field.data() + done, field.size() - done,
                                    static_cast<off_t>(line.textStart + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw std::system_error(errno, std::generic_category());
        if (got == 0)
            break; // the file became shorter since the pass: what is left
        done += static_cast<std::size_t>(got);
    }
    field.resize(done);
    return field;
}

} // namespace tarvel
