#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvel {

// A failure of the settings store itself. Its text is what the user sees,
// without the full stop that the error report appends:
//   "Erreur de création de la clé \Software\Tarvel"
//   "Erreur à définition des données pour 'Left'"
//   "Erreur à l'obtention des données pour 'Left'"
//   "Type de données incorrect pour 'Left'"
// Where the store is a file, the error also names the file concerned (the
// settings file, or its lock or folder) and, where the system refused
// something, the system's reason ("Permission non accordée"): what a user
// needs to put things right. The registry store gives neither.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const std::string &text, std::string file = {}, std::string reason = {},
                           std::string valueName = {});

    // The file or folder concerned, or empty.
    const std::string &file() const noexcept { return file_; }
    // The system's reason, or empty.
    const std::string &reason() const noexcept { return reason_; }
    // The value concerned where the text does not name it, or empty.
    const std::string &valueName() const noexcept { return valueName_; }

private:
    std::string file_;
    std::string reason_;
    std::string valueName_;
};

// The store as the user knows it, whatever holds it on this system.
inline constexpr std::string_view settingsKeyPath = "\\Software\\Tarvel";

// The store cannot be created or opened for writing (folder, file, key).
SettingsError keyCreationError(std::string file = {}, std::string reason = {});
// The value `name` could not be set.
SettingsError valueWriteError(std::string_view name, std::string file = {}, std::string reason = {});
// The value `name` exists but its data cannot be fetched.
SettingsError valueReadError(std::string_view name, std::string file = {}, std::string reason = {});
// The value `name` exists but holds something other than a text.
SettingsError wrongTypeError(std::string_view name, std::string file = {});
// The stored rate `name` holds a text that cannot be read as a rate (a number
// too large for a Real48): the arithmetic error's text, with the place of the
// store and the rate's name, as the type error names them.
SettingsError storedRateError(std::string_view name, const std::string &arithmeticText, std::string place);

// The system's text for an error number (strerror), in the user's language.
std::string systemReason(int errorNumber);

// The store's own reasons, where the system has none to give.
inline constexpr std::string_view notAPlainFileReason = "N'est pas un fichier ordinaire";
inline constexpr std::string_view noHomeFolderReason = "Dossier personnel introuvable";
inline constexpr std::string_view cannotHoldReason = "Nom ou texte que le fichier ne peut contenir";
inline constexpr std::string_view notReadBackReason = "La valeur écrite ne se relit pas";

} // namespace tarvel
