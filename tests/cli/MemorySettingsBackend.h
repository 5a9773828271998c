#pragma once

#include "SettingsBackend.h"
#include "SettingsError.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel::testing {

// A store held in memory, on every system: values set by the test, and
// values that fail to read with the store's errors.
class MemorySettingsBackend final : public SettingsBackend {
public:
    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, SettingsError, std::less<>> failures;

    std::optional<std::string> read(std::string_view name) const override
    {
        if (const auto failure = failures.find(name); failure != failures.end())
            throw failure->second;
        const auto value = values.find(name);
        return value == values.end() ? std::nullopt : std::optional(value->second);
    }
    void write(std::string_view name, std::string_view text) override { values[std::string(name)] = text; }
    std::string location() const override { return "memory"; }
};

} // namespace tarvel::testing
