#pragma once

#include <QString>
#include <QTemporaryDir>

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
// the windows' store has.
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

    // Where the values live, for tests that write the file as another
    // program would, or put something else in its place.
    QString filePath() const;

    using Values = std::vector<std::pair<std::string, std::string>>;
    void write(const Values &values) const;
    // The stored text, or `missing`.
    QString read(const std::string &name, const QString &missing = QStringLiteral("<missing>")) const;

private:
    QTemporaryDir folder_;
};
