#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

// Points XDG_CONFIG_HOME, and with it the user's settings file, at a fresh
// temporary folder for the life of the object, so that no test ever touches
// the real user's settings.
class TemporaryConfigFolder {
public:
    TemporaryConfigFolder() { pointConfigHere(); }

    // A folder under `parent`, for example on a memory file system, where
    // writes follow each other fastest.
    explicit TemporaryConfigFolder(const QString &parent)
        : dir_(parent + QStringLiteral("/tarvel-test-XXXXXX"))
    {
        pointConfigHere();
    }

    ~TemporaryConfigFolder()
    {
        if (hadPrevious_)
            qputenv("XDG_CONFIG_HOME", previous_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TemporaryConfigFolder(const TemporaryConfigFolder &) = delete;
    TemporaryConfigFolder &operator=(const TemporaryConfigFolder &) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString storeFolder() const { return dir_.path() + QStringLiteral("/Tarvel"); }
    QString settingsFile() const { return storeFolder() + QStringLiteral("/Tarvel.conf"); }

    // Writes the settings file as another program or a text editor would.
    void writeSettingsFile(const QByteArray &contents) const
    {
        QDir().mkpath(storeFolder());
        QFile file(settingsFile());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(contents);
    }

    QByteArray settingsFileContents() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The names in the store's folder, sorted.
    QStringList storeFolderEntries() const
    {
        return QDir(storeFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                             QDir::Name);
    }

private:
    void pointConfigHere()
    {
        hadPrevious_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        previous_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    }

    QTemporaryDir dir_;
    bool hadPrevious_ = false;
    QByteArray previous_;
};
