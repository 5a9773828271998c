#include "SettingsError.h"

namespace tarvel {

namespace {

SettingsError errorAbout(std::string_view prefix, std::string_view name)
{
    std::string text(prefix);
    text += '\'';
    text += name;
    text += '\'';
    return SettingsError(text);
}

} // namespace

SettingsError keyCreationError()
{
    return SettingsError("Erreur de création de la clé " + std::string(settingsKeyPath));
}

SettingsError valueWriteError(std::string_view name)
{
    return errorAbout("Erreur à définition des données pour ", name);
}

SettingsError valueReadError(std::string_view name)
{
    return errorAbout("Erreur à l'obtention des données pour ", name);
}

SettingsError wrongTypeError(std::string_view name)
{
    return errorAbout("Type de données incorrect pour ", name);
}

} // namespace tarvel
