#pragma once

#include <QString>

#include <string_view>

namespace tarvel {

// Sets one value of the INI settings file at filePath (UTF-8 name for the
// error texts, key and text as QSettings takes them) and leaves every other
// value as it is on disk, or throws SettingsError and leaves the file whole.
//
// Under a lock beside the file (".Tarvel.conf.lock") that the writes of every
// running instance take in turn, it:
//   - copies the file as it is now to a new file beside it, lets QSettings set
//     the value in that copy and checks that the copy was written in full
//     (Qt 6.4's QSaveFile reports no error when a full disk refuses the data
//     only as the file is closed), then renames the copy over the file;
//   - writes back every other value that reads as a text as that text, since
//     Qt would write some of them in a form that reads otherwise (an empty
//     list as "@Invalid()"): a hand-written list "1, 5" becomes "1,5";
//   - removes the staging copies (".Tarvel.conf.staging.XXXXXX") that a
//     writer killed in the middle of a write left, since none can be in use;
//   - first keeps a dated copy ("Tarvel.conf.<date>-<time>.bak") of a file
//     that QSettings could not rewrite without loss: a hand edit with
//     comments, broken lines, another encoding...;
//   - gives the new file a later modification time than the one it replaced,
//     since QSettings in other processes notices a change only by size and time.
// Error texts: the folder, the lock or the file cannot be created or opened
// for reading and writing -> keyCreationError(); the value cannot be set
// (full disk, failed rename) -> valueWriteError(name).
void writeIniValue(const QString &filePath, std::string_view name, const QString &key,
                   const QString &text);

} // namespace tarvel
