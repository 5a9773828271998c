#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvel {

// A failure of the settings store itself; its text is what the user sees,
// without the full stop that the error report appends:
//   "Erreur de création de la clé \Software\Tarvel"
//   "Erreur à définition des données pour 'Left'"
//   "Erreur à l'obtention des données pour 'Left'"
//   "Type de données incorrect pour 'Left'"
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The store as the user knows it, whatever holds it on this system.
inline constexpr std::string_view settingsKeyPath = "\\Software\\Tarvel";

// The store cannot be created or opened for writing (folder, file, key).
SettingsError keyCreationError();
// The value `name` could not be set.
SettingsError valueWriteError(std::string_view name);
// The value `name` exists but its data cannot be fetched.
SettingsError valueReadError(std::string_view name);
// The value `name` exists but holds something other than a text.
SettingsError wrongTypeError(std::string_view name);

} // namespace tarvel
