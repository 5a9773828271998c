#include "FileSettingsBackend.h"

#include "IniLine.h"
#include "SettingsError.h"
#include "SettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

#include <sys/stat.h>

namespace tarvel {

namespace {

constexpr std::size_t blockSize = 64 * 1024;

// A "\r" just before the "\n" belongs to the line end.
void takeLine(IniLayout &layout, IniLineAt line, char lastByte)
{
    if (line.endLength == 1 && line.length > 0 && lastByte == '\r') {
        --line.length;
        line.endLength = 2;
        line.head = line.head.substr(0, std::min<std::uint64_t>(line.head.size(), line.length));
    }
    layout.take(line);
}

// One pass over the first `size` bytes of the open file, in blocks: a file of
// any size is read in bounded memory, a line longer than a block kept only
// as far as its head. Where the size is not known, a file that ends within
// the first block (as the store's always does) needs no call to the system
// to tell it; a longer one is read on only when it is a plain file: nothing
// for a device, which may never end.
std::optional<IniLayout> layoutOf(int fd, std::optional<std::uint64_t> size, std::string_view name)
{
    IniLayout layout(name);
    const auto block =
        std::make_unique_for_overwrite<char[]>(std::clamp<std::uint64_t>(size.value_or(blockSize), 1, blockSize));
    std::string head; // of a line that goes on past its block
    IniLineAt line;
    bool pending = false;
    char lastByte = '\0';
    for (std::uint64_t offset = 0; !size || offset < *size;) {
        const std::size_t wanted = std::min<std::uint64_t>(blockSize, size.value_or(blockSize + offset) - offset);
        const std::size_t got = readAt(fd, block.get(), wanted, offset);
        if (!size)
            size = got < wanted ? std::optional(offset + got) : plainFileSize(fd);
        if (!size)
            return std::nullopt;
        if (got == 0)
            break; // the file became shorter: what there is
        for (std::string_view rest(block.get(), got); !rest.empty();) {
            const std::size_t newline = rest.find('\n');
            const std::string_view bytes = rest.substr(0, newline);
            const std::uint64_t at = offset + static_cast<std::uint64_t>(bytes.data() - block.get());
            rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
            if (!pending && newline != std::string_view::npos) {
                takeLine(layout, {at, bytes.size(), 1, bytes.substr(0, iniHeadLimit)}, bytes.empty() ? '\0' : bytes.back());
                continue;
            }
            if (!pending) {
                line = {at, 0, 0, {}};
                head.clear();
                pending = true;
            }
            head.append(bytes.substr(0, iniHeadLimit - std::min(head.size(), iniHeadLimit)));
            line.length += bytes.size();
            lastByte = bytes.empty() ? lastByte : bytes.back();
            if (newline != std::string_view::npos) {
                line.endLength = 1;
                line.head = head;
                takeLine(layout, line, lastByte);
                pending = false;
            }
        }
        offset += got;
    }
    if (pending) {
        line.head = head;
        takeLine(layout, line, lastByte);
    }
    return layout;
}

// The text part of the value's line, as the pass saw it or read again.
std::string fieldOf(int fd, const IniLayout::ValueLine &line)
{
    if (line.field)
        return *line.field;
    std::string field(line.start + line.length - line.textStart, '\0');
    std::size_t done = 0;
    for (std::size_t got = 1; done < field.size() && got > 0; done += got)
        got = readAt(fd, field.data() + done, field.size() - done, line.textStart + done);
    field.resize(done); // the file may have become shorter
    return field;
}

// The value's text in the open file; `found` tells a value of another type
// from none.
std::optional<std::string> valueIn(int fd, std::optional<std::uint64_t> size, std::string_view name, bool &found)
{
    const std::optional<IniLayout> layout = layoutOf(fd, size, name);
    found = layout && layout->value();
    return found ? iniValueText(fieldOf(fd, *layout->value()), layout->value()->nameIsEscaped) : std::nullopt;
}

} // namespace

FileSettingsBackend::FileSettingsBackend(std::string filePath) : filePath_(std::move(filePath)) {}

std::optional<std::string> FileSettingsBackend::read(std::string_view name) const
{
    if (filePath_.empty() || name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    bool found = false;
    std::optional<std::string> text;
    try {
        if (const std::optional<FileDescriptor> fd = openForReading(filePath_))
            text = valueIn(fd->get(), std::nullopt, name, found);
    } catch (const std::system_error &e) {
        // A folder or a named pipe cannot be read at an offset: no value.
        if (e.code().value() == EISDIR || e.code().value() == ESPIPE)
            return std::nullopt;
        throw valueReadError(name, filePath_, systemReason(e.code().value()));
    }
    if (found && !text)
        throw wrongTypeError(name, filePath_);
    return text;
}

void FileSettingsBackend::write(std::string_view name, std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    const std::optional<std::string> line = iniLineFor(name, text);
    if (!line)
        throw valueWriteError(name, filePath_, std::string(cannotHoldReason));
    replaceSettingsFile(filePath_, name, [&](const OpenedFile *current, int staging) {
        const std::uint64_t size = current ? current->size : 0;
        const IniLayout::Edit edit =
            (current ? layoutOf(current->fd.get(), size, name).value() : IniLayout(name)).edit(*line);
        if (current)
            copyBytes(current->fd.get(), staging, 0, edit.cutFrom);
        writeAll(staging, edit.inserted);
        if (current)
            copyBytes(current->fd.get(), staging, edit.cutTo, size);
        // Every byte there, and the value reads back.
        struct stat written {};
        if (::fstat(staging, &written) != 0)
            throw std::system_error(errno, std::generic_category());
        bool found = false;
        const auto writtenSize = static_cast<std::uint64_t>(written.st_size);
        if (writtenSize != size - (edit.cutTo - edit.cutFrom) + edit.inserted.size()
            || valueIn(staging, writtenSize, name, found) != text)
            throw valueWriteError(name, filePath_, std::string(notReadBackReason));
    });
}

std::string FileSettingsBackend::location() const
{
    return filePath_;
}

std::unique_ptr<SettingsBackend> makeUserSettingsBackend()
{
    return std::make_unique<FileSettingsBackend>(userSettingsFilePath());
}

} // namespace tarvel
