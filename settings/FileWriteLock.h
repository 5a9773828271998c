#pragma once

#include <QString>

namespace tarvel {

// An exclusive advisory lock (flock) on a small file, held for the life of
// the object: the writers of every running instance take their turn on it.
// The system queues the waiters and releases the lock of a process that dies,
// so no lock outlives its holder. The file itself stays, as it must for the
// lock to mean anything.
class FileWriteLock {
public:
    enum class Outcome { Locked, CannotCreate, CannotLock };

    explicit FileWriteLock(const QString &lockFilePath);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock &) = delete;
    FileWriteLock &operator=(const FileWriteLock &) = delete;

    // Locked once another holder has let go (it waits as long as needed);
    // CannotCreate when the lock file cannot be created or opened.
    Outcome outcome() const { return outcome_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::CannotCreate;
};

} // namespace tarvel
