#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

// Points the per-user settings at a fresh temporary folder for the life of
// the object, so that no test ever touches the real user's settings.
class TemporarySettingsFolder {
public:
    TemporarySettingsFolder()
    {
        previous_ = qgetenv("XDG_CONFIG_HOME");
        hadPrevious_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
    }
    ~TemporarySettingsFolder()
    {
        if (hadPrevious_)
            qputenv("XDG_CONFIG_HOME", previous_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    TemporarySettingsFolder(const TemporarySettingsFolder &) = delete;
    TemporarySettingsFolder &operator=(const TemporarySettingsFolder &) = delete;

    QString path() const { return dir_.path(); }
    QString settingsFile() const { return dir_.path() + QStringLiteral("/Tarvel/Tarvel.conf"); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};
