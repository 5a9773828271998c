#include "SettingsFileWrite.h"

#include "FileDescriptor.h"
#include "FileWriteLock.h"
#include "SettingsError.h"
#include "SettingsFileLayout.h"
#include "SettingsFilePaths.h"
#include "SettingsLine.h"
#include "SettingsValueText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {

namespace {

constexpr std::string_view storeSectionLine = "[General]";

SettingsError notAPlainFile(const std::string &path, mode_t mode)
{
    return keyCreationError(path, S_ISDIR(mode) ? systemReason(EISDIR) : std::string(notAPlainFileReason));
}

void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = retryOnInterrupt([&] { return ::write(fd, bytes.data(), bytes.size()); });
        if (written < 0)
            throw std::system_error(errno, std::generic_category());
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Bytes [begin, end) of `from` appended to `to`.
void copyRange(int from, int to, std::uint64_t begin, std::uint64_t end)
{
    constexpr std::size_t blockSize = 64 * 1024;
    const auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    while (begin < end) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, end - begin));
        const ssize_t got =
            retryOnInterrupt([&] { return ::pread(from, block.get(), wanted, static_cast<off_t>(begin)); });
        if (got < 0)
            throw std::system_error(errno, std::generic_category());
        if (got == 0)
            throw std::system_error(EIO, std::generic_category()); // the file shrank under the lock
        writeAll(to, std::string_view(block.get(), static_cast<std::size_t>(got)));
        begin += static_cast<std::uint64_t>(got);
    }
}

// ".Tarvel.conf.staging." followed by the six characters that mkostemp
// puts in place of "XXXXXX", with the ".lock" or ".XXXXXX" that an earlier
// version's writer added to it.
bool isStagingLeftover(std::string_view entry, std::string_view prefix)
{
    if (!entry.starts_with(prefix))
        return false;
    entry.remove_prefix(prefix.size());
    const auto isNameChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    const auto sixNameChars = [&](std::string_view part) {
        return part.size() == 6 && std::all_of(part.begin(), part.end(), isNameChar);
    };
    if (entry.size() < 6 || !sixNameChars(entry.substr(0, 6)))
        return false;
    const std::string_view rest = entry.substr(6);
    return rest.empty() || rest == ".lock" || (rest.starts_with('.') && sixNameChars(rest.substr(1)));
}

// The new file in the making, removed unless it has taken the file's place.
class StagingFile {
public:
    StagingFile(const std::string &folder, const std::string &prefix)
    {
        std::string pattern = folder + '/' + prefix + "XXXXXX";
        fd_ = FileDescriptor(::mkostemp(pattern.data(), O_CLOEXEC)); // 0600, never through a link
        if (!fd_)
            throw keyCreationError(folder, systemReason(errno));
        path_ = pattern;
    }
    ~StagingFile()
    {
        if (!path_.empty())
            ::unlink(path_.c_str());
    }
    StagingFile(const StagingFile &) = delete;
    StagingFile &operator=(const StagingFile &) = delete;

    int fd() const { return fd_.get(); }
    const std::string &path() const { return path_; }
    bool close() { return fd_.close(); }
    void keep() { path_.clear(); }

private:
    FileDescriptor fd_;
    std::string path_;
};

class SettingsFileWrite {
public:
    SettingsFileWrite(const std::string &path, std::string_view name, std::string_view text)
        : path_(path), name_(name), text_(text.substr(0, text.find('\0')))
    {
    }

    void run()
    {
        const std::optional<std::string> line = settingsLineFor(name_, text_);
        if (!line)
            throw valueWriteError(name_, path_, std::string(cannotHoldReason));
        if (path_.empty())
            throw keyCreationError({}, std::string(noHomeFolderReason));
        makeFolders(folderOf(path_));
        target_ = resolvedFile(path_);
        folder_ = folderOf(target_);
        checkNotOtherKind();
        const FileWriteLock lock(folder_ + "/." + lastPartOf(target_) + ".lock",
                                 folder_ + '/' + stagingPrefix() + "XXXXXX", name_);
        removeStagingLeftovers();
        const FileDescriptor current = openCurrentFile();
        StagingFile staging(folder_, stagingPrefix());
        guarded([&] { stage(current, staging, *line); });
        if (!staging.close())
            throw writeError(errno);
        if (::rename(staging.path().c_str(), target_.c_str()) != 0)
            throw writeError(errno);
        staging.keep();
        syncFolder();
    }

private:
    std::string stagingPrefix() const { return '.' + lastPartOf(target_) + ".staging."; }

    SettingsError writeError(int error) const { return valueWriteError(name_, target_, systemReason(error)); }

    // Runs a step that reads and writes files; a refusal of the system is a
    // failed write of the value.
    template <typename Step>
    void guarded(Step step)
    {
        try {
            step();
        } catch (const std::system_error &e) {
            throw writeError(e.code().value());
        }
    }

    // A folder, a named pipe or a device where the file should be is never
    // opened, and gets no lock file beside it.
    void checkNotOtherKind() const
    {
        struct stat info {};
        if (::stat(target_.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            throw notAPlainFile(target_, info.st_mode);
    }

    // Every write stages under the lock that this one holds: a staging file
    // seen now is what a writer killed or cut off by a power loss left. Those
    // that cannot be removed are only clutter, not a reason to refuse the write.
    void removeStagingLeftovers() const
    {
        const std::unique_ptr<DIR, int (*)(DIR *)> folder(::opendir(folder_.c_str()), &::closedir);
        if (!folder)
            return;
        const std::string prefix = stagingPrefix();
        while (const dirent *entry = ::readdir(folder.get()))
            if (isStagingLeftover(entry->d_name, prefix))
                ::unlinkat(::dirfd(folder.get()), entry->d_name, 0);
    }

    // The file as it is now, open for reading; none when there is no file
    // yet. A file that cannot be both read and written is not replaced.
    FileDescriptor openCurrentFile()
    {
        FileDescriptor current(::open(target_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK));
        if (!current) {
            if (errno == ENOENT)
                return current;
            throw keyCreationError(target_, systemReason(errno));
        }
        if (::fstat(current.get(), &currentInfo_) != 0)
            throw keyCreationError(target_, systemReason(errno));
        if (!S_ISREG(currentInfo_.st_mode))
            throw notAPlainFile(target_, currentInfo_.st_mode);
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
            throw keyCreationError(target_, systemReason(errno));
        return current;
    }

    // The file with the value's line in place, flushed and checked.
    void stage(const FileDescriptor &current, StagingFile &staging, const std::string &line)
    {
        SettingsFileLayout layout;
        layout.insertNeedsSection = true;
        if (current) {
            layout = scanSettingsFile(current.get(), static_cast<std::uint64_t>(currentInfo_.st_size), name_);
            if (::fchmod(staging.fd(), currentInfo_.st_mode & 07777) != 0)
                throw std::system_error(errno, std::generic_category());
        }
        const auto [cutFrom, cutTo, inserted] = change(layout, line);
        if (current)
            copyRange(current.get(), staging.fd(), 0, cutFrom);
        writeAll(staging.fd(), inserted);
        if (current)
            copyRange(current.get(), staging.fd(), cutTo, layout.size);
        if (::fsync(staging.fd()) != 0)
            throw std::system_error(errno, std::generic_category());
        checkStaged(staging, layout.size - (cutTo - cutFrom) + inserted.size());
    }

    struct Change {
        std::uint64_t cutFrom;
        std::uint64_t cutTo;
        std::string inserted;
    };

    // The bytes [cutFrom, cutTo) of the file give way to `inserted`.
    static Change change(const SettingsFileLayout &layout, const std::string &line)
    {
        if (layout.value)
            return {layout.value->start, layout.value->start + layout.value->length, line};
        std::string inserted;
        if (layout.insertNeedsLineEnd)
            inserted += layout.lineEnd;
        if (layout.insertNeedsSection) {
            if (layout.insertNeedsBlankLine)
                inserted += layout.lineEnd;
            inserted += storeSectionLine;
            inserted += layout.lineEnd;
        }
        inserted += line + layout.lineEnd;
        return {layout.insertAt, layout.insertAt, inserted};
    }

    // The staged file holds every byte, and the value reads back.
    void checkStaged(const StagingFile &staging, std::uint64_t expectedSize) const
    {
        struct stat info {};
        if (::fstat(staging.fd(), &info) != 0)
            throw std::system_error(errno, std::generic_category());
        const SettingsFileLayout written = scanSettingsFile(staging.fd(), static_cast<std::uint64_t>(info.st_size), name_);
        const bool readsBack = written.value
            && readValueText(readValueField(staging.fd(), *written.value), written.value->nameIsEscaped)
                == StoredValue{StoredValue::Kind::Text, std::string(text_)};
        if (static_cast<std::uint64_t>(info.st_size) != expectedSize || !readsBack)
            throw valueWriteError(name_, target_, std::string(notReadBackReason));
    }

    // The rename reaches the disk, not only the cache: a power loss after
    // the write was answered keeps it. A folder that cannot be flushed
    // changes nothing that a user could act on.
    void syncFolder() const
    {
        const FileDescriptor folder(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder)
            ::fsync(folder.get());
    }

    const std::string &path_;
    std::string_view name_;
    std::string_view text_;
    std::string target_;
    std::string folder_;
    struct stat currentInfo_ {};
};

} // namespace

void writeSettingsFileValue(const std::string &path, std::string_view name, std::string_view text)
{
    SettingsFileWrite(path, name, text).run();
}

} // namespace tarvel
