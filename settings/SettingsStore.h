#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tarvel {

class SettingsBackend;

inline constexpr std::string_view leftValueName = "Left";
inline constexpr std::string_view topValueName = "Top";

// The per-user store of the rate texts and the window position: text values
// under fixed names. Every operation opens the store for that one access and
// closes it; nothing is cached, so a read sees what another running instance
// has just written. Names and texts are UTF-8. Failures raise SettingsError.
class SettingsStore {
public:
    // The current user's store.
    SettingsStore();
    // A store on the values of `backend`.
    explicit SettingsStore(std::unique_ptr<SettingsBackend> backend);
    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    // The stored text, verbatim, or defaultText when the value is missing.
    // The empty text reads as the empty text.
    std::string readString(std::string_view name, std::string_view defaultText) const;
    // Stores the text verbatim; writes merge value by value.
    void writeString(std::string_view name, std::string_view text);

    // The stored text read as a signed 32-bit integer (leading blanks, sign,
    // decimal digits, or "$"/"0x" hexadecimal, nothing after), or defaultValue
    // when it is missing, not of that form or out of range.
    std::int32_t readInteger(std::string_view name, std::int32_t defaultValue) const;
    // Stores the decimal text of value.
    void writeInteger(std::string_view name, std::int32_t value);

    // Where the store lives (for messages and tests).
    std::string location() const;

private:
    std::unique_ptr<SettingsBackend> backend_;
};

} // namespace tarvel
