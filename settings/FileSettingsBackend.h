#pragma once

#include "SettingsBackend.h"

#include <string>

namespace tarvel {

// The store as a text file of our own format, line by line, where there is
// no registry: the user's file, or any other that a test gives. The format
// is told in the README, IniLine and LegacyText; how the file is replaced,
// in SettingsFile.
//
// A read opens the file for that one access and reads it once, in blocks,
// whatever its size. A file that is not there (or a path through a file
// where a folder should be), or that is not a plain file (a folder, a named
// pipe, a device: opened without waiting, and not read on) holds no value:
// reads give their defaults. A file that is there but cannot be opened
// (another owner's, in a folder that cannot be entered, links that go round,
// a failing disk) or read through fails with the fetch error, a value of
// another type than text with the type error; each names the file, and the
// system's reason where it gave one.
//
// A write changes only the line of its value (IniLayout), and checks that
// the new file holds every byte and that the value reads back before it
// takes the file's place.
class FileSettingsBackend final : public SettingsBackend {
public:
    // The file at filePath; an empty path stands for a user without a home
    // folder: no value, and every write fails.
    explicit FileSettingsBackend(std::string filePath);

    std::optional<std::string> read(std::string_view name) const override;
    void write(std::string_view name, std::string_view text) override;
    std::string location() const override;

private:
    std::string filePath_;
};

} // namespace tarvel
