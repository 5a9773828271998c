#pragma once

#include "RegistryStoreKey.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvel {
class SettingsStore;
}

// The settings of one test: a store in a fresh temporary folder, never the
// user's own, gone with the object. Every store object a test or a window
// under test uses is made by open(), the one place that knows which backend
// the windows' store has. On Windows that is the registry key, which nothing
// can move: it is cleared for the life of the object and its values put back
// afterwards (the suites take it in turn).
class TemporaryStore {
public:
    TemporaryStore();
    ~TemporaryStore();
    TemporaryStore(const TemporaryStore &) = delete;
    TemporaryStore &operator=(const TemporaryStore &) = delete;

    // A new store object on this test's values, as the program makes one.
    std::unique_ptr<tarvel::SettingsStore> open() const;
    // What TMere is given to make its store with.
    std::function<std::unique_ptr<tarvel::SettingsStore>()> factory() const;

#ifndef _WIN32
    // Where the values live, for tests that write the file as another
    // program would, or put something else in its place.
    QString filePath() const;
#endif

    using Values = std::vector<std::pair<std::string, std::string>>;
    void write(const Values &values) const;
    // The stored text, or `missing`.
    QString read(const std::string &name, const QString &missing = QStringLiteral("<missing>")) const;

    // Until allowWrites(), every write of the store fails and every read finds
    // nothing, even as root: a folder stands where the settings file belongs
    // (on Windows, a registry link to nowhere where the key belongs).
    bool forbidWrites() const;
    bool allowWrites() const;
    bool writesForbidden() const;

    // A value as another program writes it beside the store, and read back the
    // same way: through QSettings into the settings file (on Windows: a QString
    // as REG_SZ, a uint as REG_DWORD, into the key).
    bool setForeignValue(const QString &name, const QVariant &value) const;
    QVariant foreignValue(const QString &name) const;
    // The number 5 stored under `name` by another program, not as a text.
    bool setForeignNumber(const QString &name) const;

    // What the error box says below a store error, as the store names the
    // place it could not write: the settings file and the system's reason for
    // the folder in its way; nothing for the registry.
    QString writeErrorDetails() const;

private:
#ifdef _WIN32
    registry_store_key::Cleared registryKey_;
#endif
    QTemporaryDir folder_;
};
