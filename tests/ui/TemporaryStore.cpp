#include "TemporaryStore.h"

#include "FileSettingsBackend.h"
#include "SettingsStore.h"

TemporaryStore::TemporaryStore() = default;

TemporaryStore::~TemporaryStore() = default;

std::unique_ptr<tarvel::SettingsStore> TemporaryStore::open() const
{
    return std::make_unique<tarvel::SettingsStore>(std::make_unique<tarvel::FileSettingsBackend>(filePath().toStdString()));
}

std::function<std::unique_ptr<tarvel::SettingsStore>()> TemporaryStore::factory() const
{
    return [this] { return open(); };
}

QString TemporaryStore::filePath() const
{
    return folder_.filePath(QStringLiteral("Tarvel/Tarvel.conf"));
}

void TemporaryStore::write(const Values &values) const
{
    const auto store = open();
    for (const auto &[name, text] : values)
        store->writeString(name, text);
}

QString TemporaryStore::read(const std::string &name, const QString &missing) const
{
    return QString::fromStdString(open()->readString(name, missing.toStdString()));
}
