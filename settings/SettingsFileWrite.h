#pragma once

#include <string>
#include <string_view>

namespace tarvel {

// Sets one value of the settings file at `path` and leaves every other byte
// of it as it was, or throws SettingsError and leaves the file whole.
//
// Only the line of the value changes: the last line of the name in the
// store's sections is replaced (keeping its line end), or a new line is
// added to the section, creating the file and the section when missing
// (see SettingsFileLayout). Comments, blank lines, other names and sections,
// line ends, a byte order mark, bytes that are not UTF-8 all stay.
//
// A symbolic link in place of the file stays a link: the file it leads to
// is the one replaced, and the lock and the staging file sit beside that
// file, so that two links to one file share one lock. Under the lock
// (".Tarvel.conf.lock", see FileWriteLock) the write:
//   - removes the staging files (".Tarvel.conf.staging.XXXXXX") that a
//     writer killed in the middle of a write left, since none can be in use;
//   - copies the file with the one line changed into a new staging file
//     beside it (created 0600, never through a link, then given the mode of
//     the file it replaces), flushes it to the disk and checks that it holds
//     every byte and that the value reads back;
//   - renames it over the file, and flushes the folder.
// A new file is private to the user (0600); a new folder too (0700).
//
// Errors: the folder, the lock or the file cannot be created or opened
// (for reading, and for writing for the file) or is not a plain file ->
// keyCreationError(); the value cannot be set (full disk, failed rename, a
// name or text that the file cannot hold) -> valueWriteError(name). Each
// names the file concerned and the system's reason.
void writeSettingsFileValue(const std::string &path, std::string_view name, std::string_view text);

} // namespace tarvel
