#pragma once

#include "SettingsBackend.h"

#include <QString>

namespace tarvel {

// The store as an INI file read and written through QSettings, the values at
// its top level ("[General]"). Used where there is no registry.
//
// A read opens the file for that one access; QSettings re-reads the file when
// its size or time has changed, and every write changes its time (see
// writeIniValue, which also tells how a write merges and fails safely).
// A file that cannot be read at all holds no value, like a registry key that
// cannot be opened: reads give their defaults. A value that the file holds but
// that Qt cannot decode ("@Invalid()", a damaged "@Variant(...)") fails with
// the fetch error; a value of another type than text, with the type error.
class IniSettingsBackend final : public SettingsBackend {
public:
    explicit IniSettingsBackend(QString filePath);

    // The current user's file: $XDG_CONFIG_HOME/Tarvel/Tarvel.conf, by default
    // ~/.config/Tarvel/Tarvel.conf, where QSettings keeps the native settings
    // of organisation "Tarvel" and application "Tarvel".
    static QString userFilePath();

    std::optional<std::string> read(std::string_view name) const override;
    void write(std::string_view name, std::string_view text) override;
    std::string location() const override;

private:
    QString filePath_;
};

} // namespace tarvel
