#include "FileWriteLock.h"

#include "SettingsError.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {

namespace {

constexpr int openFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;

} // namespace

FileWriteLock::FileWriteLock(const std::string &lockFilePath, std::string_view name)
{
    fd_ = ::open(lockFilePath.c_str(), O_RDWR | O_CREAT | openFlags, 0600);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS)) // one that cannot be written still locks
        fd_ = ::open(lockFilePath.c_str(), O_RDONLY | openFlags);
    if (fd_ < 0)
        throw keyCreationError(lockFilePath, systemReason(errno));

    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd_);
        throw keyCreationError(lockFilePath, std::string(notAPlainFileReason));
    }
    if (info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        ::fchmod(fd_, 0600); // as earlier versions left it: readable, so lockable, by everyone

    int result;
    do
        result = ::flock(fd_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd_);
        throw valueWriteError(name, lockFilePath, systemReason(error));
    }
}

FileWriteLock::~FileWriteLock()
{
    ::close(fd_); // releases the lock
}

} // namespace tarvel
