#pragma once

#include "FileDescriptor.h"

#include <string>
#include <string_view>

namespace tarvel {

// An exclusive advisory lock (flock) on a small file beside the settings
// file, held for the life of the object: the writers of every running
// instance take their turn on it. The system queues the waiters and
// releases the lock of a process that dies, so no lock outlives its holder.
// The lock file stays, as it must for the lock to mean anything.
//
// The lock file is the owner's own and private (0600), so that no other user
// can open it, hold the lock and stall the owner's writes. One that is not
// (left readable to others by an earlier version, or made by another user)
// is replaced before the lock is taken: a new private file is renamed over
// it, so that whoever holds the old one holds nothing that counts. It is
// never opened through a symbolic link.
class FileWriteLock {
public:
    // Waits as long as another instance of the owner holds the lock. A new
    // lock file is made as `sparePattern` ("<folder>/.<file>.staging.XXXXXX",
    // a name that the writer removes if left) before it is renamed into place.
    // Throws SettingsError: keyCreationError with the file or folder and the
    // system's reason of the first call that made it impossible when the lock
    // file cannot be created, opened or replaced, or is not a plain file;
    // valueWriteError(name) when it cannot be locked.
    FileWriteLock(const std::string &lockFilePath, const std::string &sparePattern, std::string_view name);

private:
    FileDescriptor fd_; // closing it releases the lock
};

} // namespace tarvel
