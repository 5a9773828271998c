#pragma once

#include <string>
#include <string_view>

namespace tarvel {

// An exclusive advisory lock (flock) on a small file beside the settings
// file, held for the life of the object: the writers of every running
// instance take their turn on it. The system queues the waiters and
// releases the lock of a process that dies, so no lock outlives its holder.
// The lock file stays, as it must for the lock to mean anything.
//
// The lock file is private to its owner (0600, and made so when an earlier
// version left it readable to others), so that no other user can hold the
// lock and stop the owner's writes. It is never opened through a symbolic
// link. One left by another user (root, say) still locks when it can be read.
class FileWriteLock {
public:
    // Waits as long as another holder keeps the lock. Throws SettingsError:
    // keyCreationError when the lock file cannot be created or opened or is
    // not a plain file, valueWriteError(name) when it cannot be locked.
    FileWriteLock(const std::string &lockFilePath, std::string_view name);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock &) = delete;
    FileWriteLock &operator=(const FileWriteLock &) = delete;

private:
    int fd_ = -1;
};

} // namespace tarvel
