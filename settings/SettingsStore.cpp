#include "SettingsStore.h"

#include "SettingsBackend.h"
#include "StoredInteger.h"

#include <utility>

namespace tarvel {

SettingsStore::SettingsStore() : backend_(makeUserSettingsBackend()) {}

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend) : backend_(std::move(backend)) {}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::readString(std::string_view name, std::string_view defaultText) const
{
    std::optional<std::string> text = backend_->read(name);
    return text ? std::move(*text) : std::string(defaultText);
}

void SettingsStore::writeString(std::string_view name, std::string_view text)
{
    backend_->write(name, text);
}

std::int32_t SettingsStore::readInteger(std::string_view name, std::int32_t defaultValue) const
{
    const std::optional<std::string> text = backend_->read(name);
    if (!text)
        return defaultValue;
    return parseStoredInteger(*text).value_or(defaultValue);
}

void SettingsStore::writeInteger(std::string_view name, std::int32_t value)
{
    backend_->write(name, storedIntegerText(value));
}

std::string SettingsStore::location() const
{
    return backend_->location();
}

} // namespace tarvel
