#pragma once

#include "SettingsBackend.h"

#include <string>

namespace tarvel {

// The store as a text file of our own format, line by line: where there is
// no registry (the user's file is UserSettingsPath's; tests give their own).
// The format is told in the README and in SettingsLine and
// SettingsValueText; how a write keeps every other byte, in
// SettingsFileWrite.
//
// A read opens the file for that one access and scans it once, streaming,
// whatever its size. A file that is missing, cannot be opened, or is not a
// plain file (a folder, a named pipe, a device: opened without waiting, and
// not read on) holds no value: reads give their defaults, like a registry
// key that cannot be opened. A value that the file holds but that cannot be
// decoded fails with the fetch error, one of another type than text with
// the type error, and a file that cannot be read through with the fetch
// error; each names the file.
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
