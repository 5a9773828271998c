#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// Where the values of a SettingsStore really live: the registry on Windows,
// a per-user file elsewhere. Each call is one complete access (open, read or
// write, close); a backend keeps no value between calls. Names and texts are
// UTF-8; failures throw SettingsError.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    // The text of the value, or nothing when it (or the whole store) is
    // missing. The text ends at its first zero character.
    virtual std::optional<std::string> read(std::string_view name) const = 0;
    // Stores the text verbatim under name, creating the store when missing,
    // and leaves every other value as it is.
    virtual void write(std::string_view name, std::string_view text) = 0;
    // Where the values live, as a user would look for them.
    virtual std::string location() const = 0;

protected:
    SettingsBackend() = default;
    SettingsBackend(const SettingsBackend &) = default;
    SettingsBackend &operator=(const SettingsBackend &) = default;
};

// The current user's store on this system.
std::unique_ptr<SettingsBackend> makeUserSettingsBackend();

} // namespace tarvel
