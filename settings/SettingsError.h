#pragma once

#include <stdexcept>
#include <string>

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

} // namespace tarvel
