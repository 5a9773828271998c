#pragma once

#include <string>

namespace tarvel {

// Paths of the settings file and of the files beside it.

// The folder part of a path ("/a/b" for "/a/b/Tarvel.conf", "." for a bare
// name) and its last part ("Tarvel.conf").
std::string folderOf(const std::string &path);
std::string lastPartOf(const std::string &path);

// Creates the folder and its missing parents, each new one private to the
// user (0700, as the XDG rules ask). Throws keyCreationError with the folder
// and the system's reason when that fails.
void makeFolders(const std::string &folder);

// The file that `path` stands for once every symbolic link is followed,
// in its folder's canonical form (so that two links to one file give one
// path), whether that file exists yet or not. Throws keyCreationError when
// the links cannot be followed (a loop, a folder that is missing).
std::string resolvedFile(const std::string &path);

} // namespace tarvel
