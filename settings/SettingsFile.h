#pragma once

#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

namespace tarvel {

// The settings file where there is no registry, through POSIX calls: where
// it lives, how it is opened and read, and how it is replaced.

// An open file, closed when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(FileDescriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now; false when the system reports an error (a delayed write).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// The current user's settings file, by the XDG rules:
// $XDG_CONFIG_HOME/Tarvel/Tarvel.conf when XDG_CONFIG_HOME is an absolute
// path, else ~/.config/Tarvel/Tarvel.conf, where ~ is $HOME when that is an
// absolute path, else the home folder of the user's password entry (on
// macOS: ~/Library/Preferences/Tarvel/Tarvel.conf). Empty when there is no
// home folder at all.
std::string userSettingsFilePath();

struct OpenedFile {
    FileDescriptor fd;
    std::uint64_t size = 0;
};

// The file at path, open for reading: opened without waiting (a named pipe
// would wait for a writer); nothing when it is not there (ENOENT, ENOTDIR).
// Throws std::system_error when it is there but cannot be opened.
std::optional<FileDescriptor> openForReading(const std::string &path);
// The size of an open plain file; nothing for a folder, a pipe or a device.
// Throws std::system_error.
std::optional<std::uint64_t> plainFileSize(int fd);

// Up to `size` bytes at `offset` in one read: fewer where the file ends (or
// a signal cut the read short). These three throw std::system_error when the
// system refuses.
std::size_t readAt(int fd, char *into, std::size_t size, std::uint64_t offset);
void writeAll(int fd, std::string_view bytes);
// Bytes [begin, end) of `from`, appended to `to`.
void copyBytes(int from, int to, std::uint64_t begin, std::uint64_t end);

// Replaces the settings file at `path` with what `write` puts into the
// staging file, given the file as it is (none when there is no file yet), or
// throws SettingsError and leaves the file whole.
//
// A symbolic link in place of the file stays a link: the file it leads to
// is the one replaced, and the lock and the staging file sit beside that
// file, so that two links to one file share one lock. Under the lock
// (".Tarvel.conf.lock", an flock that the system releases when its holder
// dies) the replacement:
//   - removes the staging files (".Tarvel.conf.staging.XXXXXX") that a
//     writer killed in the middle of a write left, since none can be in use;
//   - has `write` fill a new staging file beside the file (created 0600,
//     never through a link, then given the mode of the file it replaces),
//     flushes it to the disk, and renames it over the file;
//   - flushes the folder, so that a power loss after the write keeps it.
// The lock file is the owner's own and private (0600), never opened through
// a link: one that is not (left readable to others by an earlier version,
// or made by another user) is replaced by a new one before the lock is
// taken, so that no other user can hold the lock and stall the write. A new
// file is 0600, a new folder 0700.
//
// Errors name the file of the first call that made the write impossible and
// the system's reason: a folder, the lock or the file that cannot be made,
// opened (for reading, and for writing for the file) or is not a plain file
// -> keyCreationError(); the new file cannot be written or put in place (a
// full disk, a failed rename) -> valueWriteError(name). `write` may throw
// std::system_error (a failed write of the value) or SettingsError.
void replaceSettingsFile(const std::string &path, std::string_view name,
                         const std::function<void(const OpenedFile *current, int staging)> &write);

} // namespace tarvel
