/*
 * Builds the store's user-facing errors. Each helper fixes a French text quoting the value's name
 * and passes on the file and system reason that the caller gives. storedRateError alone keeps the
 * name apart, in valueName, since its text comes from the arithmetic error.
 */
#include "SettingsError.h"

#include <system_error>
#include <utility>

namespace tarvel {

namespace {

// The name goes in as given, with no escaping of quotes inside it.
std::string textAbout(std::string_view prefix, std::string_view name)
{
    std::string text(prefix);
    text += '\'';
    text += name;
    text += '\'';
    return text;
}

} // namespace

SettingsError::SettingsError(const std::string &text, std::string file, std::string reason, std::string valueName)
    : std::runtime_error(text), file_(std::move(file)), reason_(std::move(reason)), valueName_(std::move(valueName))
{
}

SettingsError keyCreationError(std::string file, std::string reason)
{
    // The text names the registry key path, also where the store is a file.
    return SettingsError("Erreur de création de la clé " + std::string(settingsKeyPath), std::move(file),
                         std::move(reason));
}

SettingsError valueWriteError(std::string_view name, std::string file, std::string reason)
{
    return SettingsError(textAbout("Erreur à définition des données pour ", name), std::move(file),
                         std::move(reason));
}

SettingsError valueReadError(std::string_view name, std::string file, std::string reason)
{
    return SettingsError(textAbout("Erreur à l'obtention des données pour ", name), std::move(file),
                         std::move(reason));
}

SettingsError wrongTypeError(std::string_view name, std::string file)
{
    return SettingsError(textAbout("Type de données incorrect pour ", name), std::move(file));
}

SettingsError storedRateError(std::string_view name, const std::string &arithmeticText, std::string place)
{
    return SettingsError(arithmeticText, std::move(place), {}, std::string(name));
}

std::string systemReason(int errorNumber)
{
    // The message of the generic (errno) category for the number, as std::system_error would give
    // it.
    return std::generic_category().message(errorNumber);
}

} // namespace tarvel
