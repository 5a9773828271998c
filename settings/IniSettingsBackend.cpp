/*
 * Settings store backend over one INI file. read opens the file through QSettings on each call,
 * sorts the value with iniValueText, and returns the text or throws by kind. write leaves the
 * whole update to writeIniValue. Both convert the UTF-8 name to a QString key and refuse keys made
 * of slashes only.
 */
#include "IniSettingsBackend.h"

#include "IniFileWrite.h"
#include "IniValueText.h"
#include "SettingsError.h"

#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace tarvel {

namespace {

QString qtText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QSettings reads "/" as a group separator: a name of slashes alone names no value.
bool isUsableKey(const QString &key)
{
    // An empty key also fails, since any_of over nothing is false; "a/" passes.
    return std::any_of(key.cbegin(), key.cend(), [](QChar c) { return c != u'/'; });
}

} // namespace

IniSettingsBackend::IniSettingsBackend(QString filePath) : filePath_(std::move(filePath)) {}

QString IniSettingsBackend::userFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tarvel/Tarvel.conf");
}

std::optional<std::string> IniSettingsBackend::read(std::string_view name) const
{
    const QString key = qtText(name);
    if (!isUsableKey(key))
        return std::nullopt;
    // A missing file, or one that cannot be read, holds no value.
    const QSettings file(filePath_, QSettings::IniFormat);
    // A missing key is no value; only a present one is sorted, so the throws below come from a
    // value that is there.
    if (!file.contains(key))
        return std::nullopt;
    const IniValueText value = iniValueText(file.value(key));
    switch (value.kind) {
    case IniValueText::Kind::Text:
        return value.text.toStdString();
    case IniValueText::Kind::WrongType:
        throw wrongTypeError(name);
    // Unreadable falls through the switch to valueReadError.
    case IniValueText::Kind::Unreadable:
        break;
    }
    throw valueReadError(name);
}

void IniSettingsBackend::write(std::string_view name, std::string_view text)
{
    const QString key = qtText(name);
    // write throws where read returns nothing, so an unusable key is never dropped silently.
    if (!isUsableKey(key))
        throw valueWriteError(name);
    writeIniValue(filePath_, name, key, qtText(text));
}

std::string IniSettingsBackend::location() const
{
    return filePath_.toStdString();
}

std::unique_ptr<SettingsBackend> makeUserSettingsBackend()
{
    return std::make_unique<IniSettingsBackend>(IniSettingsBackend::userFilePath());
}

} // namespace tarvel
