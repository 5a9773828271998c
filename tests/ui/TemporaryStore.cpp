/*
 * Builds every store on one place. open() makes a tarvel::SettingsStore over the registry backend
 * on Windows, or over a file backend at filePath() elsewhere, and write(), read() and factory()
 * all go through it. The other methods reach the same place from outside the store. forbidWrites()
 * puts a folder, or on Windows a registry link, where the values belong; writesForbidden() checks
 * for it, and allowWrites() takes it away. The foreign setters and getter write and read as
 * another program would: through registry_store_key on Windows, through QDir, QFile and QSettings
 * elsewhere.
 */
#include "TemporaryStore.h"

#include "SettingsError.h"
#include "SettingsStore.h"

#ifdef _WIN32
#include "RegistrySettingsBackend.h"
#else
#include "FileSettingsBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#endif

// Members are built in declaration order: on Windows the key is saved and cleared before the
// folder exists, and the destructor puts it back only after the folder is gone.
TemporaryStore::TemporaryStore() = default;

TemporaryStore::~TemporaryStore() = default;

std::unique_ptr<tarvel::SettingsStore> TemporaryStore::open() const
{
#ifdef _WIN32
    return std::make_unique<tarvel::SettingsStore>(std::make_unique<tarvel::RegistrySettingsBackend>());
#else
    return std::make_unique<tarvel::SettingsStore>(std::make_unique<tarvel::FileSettingsBackend>(filePath().toStdString()));
#endif
}

std::function<std::unique_ptr<tarvel::SettingsStore>()> TemporaryStore::factory() const
{
    // The lambda keeps only the this pointer, so the TemporaryStore must outlive the function and
    // every call to it.
    return [this] { return open(); };
}

void TemporaryStore::write(const Values &values) const
{
    // One store object takes every pair, in the order given.
    const auto store = open();
    for (const auto &[name, text] : values)
        store->writeString(name, text);
}

QString TemporaryStore::read(const std::string &name, const QString &missing) const
{
    return QString::fromStdString(open()->readString(name, missing.toStdString()));
}

#ifdef _WIN32

bool TemporaryStore::forbidWrites() const
{
    return registry_store_key::makeUnusable();
}

bool TemporaryStore::allowWrites() const
{
    // Returns true even when there was no key or link to remove; the developer's values come back
    // through the Cleared member, not here.
    registry_store_key::remove();
    return true;
}

bool TemporaryStore::writesForbidden() const
{
    return registry_store_key::isUnusable();
}

bool TemporaryStore::setForeignValue(const QString &name, const QVariant &value) const
{
    return registry_store_key::setValue(name, value);
}

QVariant TemporaryStore::foreignValue(const QString &name) const
{
    return registry_store_key::value(name);
}

bool TemporaryStore::setForeignNumber(const QString &name) const
{
    // A uint, so registry_store_key::setValue stores it as REG_DWORD rather than as text.
    return registry_store_key::setValue(name, QVariant::fromValue(5u));
}

QString TemporaryStore::writeErrorDetails() const
{
    return {};
}

#else

QString TemporaryStore::filePath() const
{
    return folder_.filePath(QStringLiteral("Tarvel/Tarvel.conf"));
}

bool TemporaryStore::forbidWrites() const
{
    // mkpath makes the Tarvel folder and, inside it, a folder named like the settings file.
    return QDir().mkpath(filePath());
}

bool TemporaryStore::allowWrites() const
{
    return QDir(filePath()).removeRecursively();
}

bool TemporaryStore::writesForbidden() const
{
    return QFileInfo(filePath()).isDir();
}

bool TemporaryStore::setForeignValue(const QString &name, const QVariant &value) const
{
    QSettings file(filePath(), QSettings::IniFormat);
    file.setValue(name, value);
    file.sync();
    return file.status() == QSettings::NoError;
}

QVariant TemporaryStore::foreignValue(const QString &name) const
{
    return QSettings(filePath(), QSettings::IniFormat).value(name);
}

bool TemporaryStore::setForeignNumber(const QString &name) const
{
    QFile file(filePath());
    // Appended as raw text, past QSettings, so the line keeps exactly the form written here; true
    // only if opening, writing and flushing all succeed.
    return file.open(QIODevice::Append | QIODevice::Text) &&
           file.write(name.toUtf8() + "=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n") > 0 && file.flush();
}

QString TemporaryStore::writeErrorDetails() const
{
    // EISDIR matches forbidWrites(): a folder stands at the file's path.
    return filePath() + u'\n' + QString::fromStdString(tarvel::systemReason(EISDIR));
}

#endif
