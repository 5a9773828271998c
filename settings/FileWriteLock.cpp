#include "FileWriteLock.h"

#include "SettingsError.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {

namespace {

// Read access is all that flock needs, and all that a read-only lock file
// left by another user may give.
constexpr int openFlags = O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;

// Other writers may replace the lock file between our open and our lock;
// each turn that finds it replaced starts again. Far more turns than any
// number of instances needs, so that nothing can keep a write waiting.
constexpr int maxTurns = 100;

// How long a lock file that is not private is waited for before it is
// replaced all the same: a writer of an earlier version that holds it
// finishes in milliseconds; another user may hold it for ever.
constexpr auto earlierWriterTime = std::chrono::seconds(1);

bool exists(const std::string &path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool isPrivate(const struct stat &info)
{
    return info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Whether fd is still the file at path: another writer may have renamed a
// new lock file over it since it was opened.
bool isStillAt(const FileDescriptor &fd, const std::string &path)
{
    struct stat opened {};
    struct stat there {};
    return ::fstat(fd.get(), &opened) == 0 && ::lstat(path.c_str(), &there) == 0 && opened.st_dev == there.st_dev
        && opened.st_ino == there.st_ino;
}

void lockWaiting(const FileDescriptor &fd, const std::string &path, std::string_view name)
{
    if (retryOnInterrupt([&] { return ::flock(fd.get(), LOCK_EX); }) != 0)
        throw valueWriteError(name, path, systemReason(errno));
}

// The lock of a file that is not private, if its holder lets it go soon.
void lockIfSoonFree(const FileDescriptor &fd)
{
    const auto giveUpAt = std::chrono::steady_clock::now() + earlierWriterTime;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)
           && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// A new private lock file, locked, renamed over the one at path; nothing
// when the spare file went before the rename (a writer removed it as a
// leftover): the caller starts again.
FileDescriptor replacement(const std::string &path, const std::string &sparePattern, std::string_view name)
{
    std::string spare = sparePattern;
    FileDescriptor fd(::mkostemp(spare.data(), O_CLOEXEC)); // 0600, never through a link
    if (!fd)
        throw keyCreationError(folderOf(spare), systemReason(errno));
    lockWaiting(fd, spare, name);
    if (::rename(spare.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(spare.c_str());
        if (error == ENOENT)
            return FileDescriptor();
        throw keyCreationError(path, systemReason(error));
    }
    return fd;
}

} // namespace

FileWriteLock::FileWriteLock(const std::string &lockFilePath, const std::string &sparePattern, std::string_view name)
{
    for (int turn = 0; turn < maxTurns; ++turn) {
        FileDescriptor fd(::open(lockFilePath.c_str(), openFlags, 0600));
        const int openError = errno;
        struct stat info {};
        if (fd && ::fstat(fd.get(), &info) != 0)
            throw keyCreationError(lockFilePath, systemReason(errno));
        if (fd && !S_ISREG(info.st_mode))
            throw keyCreationError(lockFilePath, std::string(notAPlainFileReason));
        // One that the owner may not even open is another user's: replaced.
        if (!fd && !(openError == EACCES && exists(lockFilePath)))
            throw keyCreationError(lockFilePath, systemReason(openError));

        if (fd && isPrivate(info)) {
            lockWaiting(fd, lockFilePath, name);
        } else {
            if (fd) {
                lockIfSoonFree(fd);
                if (!isStillAt(fd, lockFilePath))
                    continue;
            }
            fd = replacement(lockFilePath, sparePattern, name);
            if (!fd)
                continue;
        }
        if (isStillAt(fd, lockFilePath)) {
            fd_ = std::move(fd);
            return;
        }
    }
    throw valueWriteError(name, lockFilePath, systemReason(EAGAIN));
}

} // namespace tarvel
