#include "RegistrySettingsBackend.h"

#include "SettingsError.h"

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace tarvel {

namespace {

// "\Software\Tarvel" is an absolute path: it starts at the root of the hive,
// never at a key opened earlier. The API takes the same key relative to the
// hive's handle, that is without the leading backslash.
static_assert(settingsKeyPath.front() == '\\');
const std::string hiveRelativeKeyPath(settingsKeyPath.substr(1));

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
// An open key, closed when it goes out of scope.
using KeyHandle = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// The existing key opened for full access, or nothing (absent, or refused).
KeyHandle openForFullAccess()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, hiveRelativeKeyPath.c_str(), 0, KEY_ALL_ACCESS, &key)
        != ERROR_SUCCESS)
        return nullptr;
    return KeyHandle(key);
}

// Creates the key (and its missing parents) unless it exists; false when
// that fails.
bool createKey()
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, hiveRelativeKeyPath.c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition)
        != ERROR_SUCCESS)
        return false;
    const KeyHandle created(key); // closed at once: each access opens the key anew
    return true;
}

// Code page 1252, the single-byte text of the ANSI API, whatever the
// system's own code page.
constexpr UINT codePage1252 = 1252;

// A text from one code page to another through UTF-16, by the system; nothing
// when it is not valid in the first or has a character that the second lacks
// (no look-alike, no default character in its place).
std::optional<std::string> converted(std::string_view text, UINT from, UINT to)
{
    if (text.empty())
        return std::string();
    const int length = static_cast<int>(text.size());
    const DWORD strict = from == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int wideLength = MultiByteToWideChar(from, strict, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(wideLength, 0)), L'\0');
    if (wideLength <= 0 || MultiByteToWideChar(from, strict, text.data(), length, wide.data(), wideLength) != wideLength)
        return std::nullopt;
    BOOL usedDefault = FALSE;
    BOOL *const defaultUse = to == CP_UTF8 ? nullptr : &usedDefault; // UTF-8 takes neither
    const DWORD flags = to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int size = WideCharToMultiByte(to, flags, wide.data(), wideLength, nullptr, 0, nullptr, defaultUse);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size <= 0 || WideCharToMultiByte(to, flags, wide.data(), wideLength, out.data(), size, nullptr, defaultUse) != size
        || usedDefault)
        return std::nullopt;
    return out;
}

// The value name as the ANSI API takes it, a zero-terminated code-page-1252
// string; nothing when the name cannot be written so.
std::optional<std::string> registryName(std::string_view name)
{
    if (name.find('\0') != std::string_view::npos)
        return std::nullopt;
    return converted(name, CP_UTF8, codePage1252);
}

} // namespace

std::optional<std::string> RegistrySettingsBackend::read(std::string_view name) const
{
    const KeyHandle key = openForFullAccess();
    if (!key)
        return std::nullopt;
    const std::optional<std::string> valueName = registryName(name);
    if (!valueName)
        return std::nullopt; // no value of the key can bear this name

    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), valueName->c_str(), nullptr, &type, nullptr, &size)
        != ERROR_SUCCESS)
        return std::nullopt;
    if (size == 0)
        return std::string();

    std::vector<unsigned char> data(size);
    DWORD fetched = size;
    if (RegQueryValueExA(key.get(), valueName->c_str(), nullptr, &type, data.data(), &fetched)
        != ERROR_SUCCESS)
        throw valueReadError(name);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw wrongTypeError(name);

    // The text ends at its first zero byte or with the data, whichever
    // comes first; never beyond what was fetched into the buffer.
    const auto begin = data.cbegin();
    const auto end = begin + static_cast<std::ptrdiff_t>(std::min<std::size_t>(fetched, data.size()));
    const auto textEnd = std::find(begin, end, static_cast<unsigned char>(0));
    // Every byte of code page 1252 has its character, the five that the
    // table leaves out their C1 control of the same number.
    return converted(std::string(begin, textEnd), codePage1252, CP_UTF8).value_or(std::string());
}

void RegistrySettingsBackend::write(std::string_view name, std::string_view text)
{
    // A name or text that code page 1252 cannot hold fails before anything
    // is touched: nothing is stored in place of what cannot be.
    const std::optional<std::string> valueName = registryName(name);
    std::optional<std::string> data = converted(text, CP_UTF8, codePage1252);
    if (!valueName || !data || data->size() > std::numeric_limits<DWORD>::max() - 1)
        throw valueWriteError(name);

    if (!createKey())
        throw keyCreationError();
    const KeyHandle key = openForFullAccess();
    if (!key)
        return;

    const auto size = static_cast<DWORD>(data->size());
    // Given string data whose last byte is not zero, the API looks at the
    // byte after it and, when that one is zero, stores it too as the
    // terminator that the caller "forgot". A std::string always has a zero
    // there; a non-zero byte in its place keeps the data to exactly the
    // text's bytes.
    data->push_back('\x01');
    if (RegSetValueExA(key.get(), valueName->c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE *>(data->data()), size)
        != ERROR_SUCCESS)
        throw valueWriteError(name);
}

std::string RegistrySettingsBackend::location() const
{
    return "HKEY_CURRENT_USER" + std::string(settingsKeyPath);
}

std::unique_ptr<SettingsBackend> makeUserSettingsBackend()
{
    return std::make_unique<RegistrySettingsBackend>();
}

} // namespace tarvel
