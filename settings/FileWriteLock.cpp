#include "FileWriteLock.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tarvel {

FileWriteLock::FileWriteLock(const QString &lockFilePath)
{
    const QByteArray path = QFile::encodeName(lockFilePath);
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) // another user's lock file still locks for reading
        fd_ = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    int result;
    do
        result = ::flock(fd_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    outcome_ = result == 0 ? Outcome::Locked : Outcome::CannotLock;
}

FileWriteLock::~FileWriteLock()
{
    if (fd_ >= 0)
        ::close(fd_); // releases the lock
}

} // namespace tarvel
