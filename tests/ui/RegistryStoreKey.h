#pragma once

#ifdef _WIN32

#include <QString>
#include <QVariant>

#include <windows.h>

#include <string>
#include <vector>

// On Windows the settings store is the current user's registry key
// HKEY_CURRENT_USER\Software\Tarvel, which no environment variable can move.
// What the window tests do to the settings file elsewhere, they do here to
// that key. Suites that use it take the key in turn (CTest's RESOURCE_LOCK).
namespace registry_store_key {

inline constexpr const wchar_t *path = L"Software\\Tarvel";

// Removes the key, or the registry link that stands in its place.
inline void remove()
{
    using NtDeleteKey = LONG(NTAPI *)(HANDLE);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, REG_OPTION_OPEN_LINK, DELETE, &key) != ERROR_SUCCESS)
        return;
    // RegDeleteKey would follow a link to its target: the key goes by its handle.
    // (Through void (*)(), the one function type a cast may pass unwarned.)
    const auto deleteKey = reinterpret_cast<NtDeleteKey>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
    deleteKey(key);
    RegCloseKey(key);
}

// Puts in the key's place a registry link to a place that cannot exist: the
// key can then be neither created nor opened, so every write of the store
// fails and every read finds nothing, as a folder in place of the INI file
// does elsewhere (a refused access cannot stand in: Wine grants every one).
inline bool makeUnusable()
{
    remove();
    HKEY link = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_CREATE_LINK | REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS | KEY_CREATE_LINK, nullptr, &link, nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring target = L"\\Registry\\Machine\\NoSuchRoot\\Tarvel";
    const LONG status = RegSetValueExW(link, L"SymbolicLinkValue", 0, REG_LINK,
                                       reinterpret_cast<const BYTE *>(target.data()),
                                       static_cast<DWORD>(target.size() * sizeof(wchar_t)));
    RegCloseKey(link);
    return status == ERROR_SUCCESS;
}

inline bool isUnusable()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, REG_OPTION_OPEN_LINK, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = REG_NONE;
    const bool link = RegQueryValueExW(key, L"SymbolicLinkValue", nullptr, &type, nullptr, nullptr) ==
                          ERROR_SUCCESS &&
                      type == REG_LINK;
    RegCloseKey(key);
    return link;
}

// A value as another program writes it beside the store: a text as REG_SZ,
// an unsigned 32-bit number as REG_DWORD.
inline bool setValue(const QString &name, const QVariant &value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    LONG status = ERROR_INVALID_DATA;
    const std::wstring wideName = name.toStdWString();
    if (value.typeId() == QMetaType::QString) {
        const std::wstring text = value.toString().toStdWString();
        status = RegSetValueExW(key, wideName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()),
                                static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    } else if (value.typeId() == QMetaType::UInt) {
        const DWORD number = value.toUInt();
        status = RegSetValueExW(key, wideName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE *>(&number),
                                sizeof number);
    }
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

// The value as setValue() takes it; an invalid QVariant when it is absent.
inline QVariant value(const QString &name)
{
    const std::wstring wideName = name.toStdWString();
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, path, wideName.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) !=
        ERROR_SUCCESS)
        return {};
    std::vector<BYTE> data(size + sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, path, wideName.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(),
                     &size) != ERROR_SUCCESS)
        return {};
    if (type == REG_DWORD)
        return QVariant::fromValue<uint>(*reinterpret_cast<const DWORD *>(data.data()));
    if (type == REG_SZ)
        return QString::fromWCharArray(reinterpret_cast<const wchar_t *>(data.data()));
    return {};
}

// For the life of the object the key is absent, as on a first start; the
// values it held before (a developer's own settings) are put back, type and
// bytes, afterwards.
class Cleared {
public:
    Cleared()
    {
        save();
        remove();
    }
    ~Cleared()
    {
        remove();
        if (!hadKey_)
            return;
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                            &key, nullptr) != ERROR_SUCCESS)
            return;
        for (const Value &value : values_)
            RegSetValueExW(key, value.name.c_str(), 0, value.type, value.data.data(),
                           static_cast<DWORD>(value.data.size()));
        RegCloseKey(key);
    }
    Cleared(const Cleared &) = delete;
    Cleared &operator=(const Cleared &) = delete;

private:
    struct Value {
        std::wstring name;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };

    void save()
    {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return;
        hadKey_ = true;
        DWORD longestName = 0;
        DWORD longestData = 0;
        RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &longestName,
                         &longestData, nullptr, nullptr);
        for (DWORD index = 0;; ++index) {
            Value value;
            std::wstring name(longestName + 1, L'\0');
            value.data.resize(longestData);
            DWORD nameLength = longestName + 1;
            DWORD dataSize = longestData;
            if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &value.type, value.data.data(),
                              &dataSize) != ERROR_SUCCESS)
                break;
            value.name = name.substr(0, nameLength);
            value.data.resize(dataSize);
            values_.push_back(std::move(value));
        }
        RegCloseKey(key);
    }

    bool hadKey_ = false;
    std::vector<Value> values_;
};

} // namespace registry_store_key

#endif
