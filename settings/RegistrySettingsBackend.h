#pragma once

#include "SettingsBackend.h"

namespace tarvel {

// The store in the Windows registry: the text values of the key
// "\Software\Tarvel" of HKEY_CURRENT_USER, through the ANSI registry API.
//
// Each read or write opens the key and closes it before returning. A read
// never creates the key: a key that cannot be opened (absent, or refused
// for full access) or a missing value reads as missing; a value of size 0
// reads as the empty text whatever its type; a REG_SZ or REG_EXPAND_SZ value
// reads up to its first zero byte, unexpanded; any other type with data
// fails with "Type de données incorrect pour '<name>'", and data that cannot
// be fetched with "Erreur à l'obtention des données pour '<name>'".
// A write creates the key when missing ("Erreur de création de la clé
// \Software\Tarvel" when that fails), does nothing when the key then cannot
// be opened for full access, and stores REG_SZ data of exactly the text's
// bytes, without a terminating zero ("Erreur à définition des données pour
// '<name>'" when that fails).
//
// Names and texts are UTF-8 here and code page 1252 in the registry (see
// CodePage1252.h): "Taux Emolument n°3" is the value whose name ends in the
// bytes 0x6E 0xB0 0x33. A name or text that code page 1252 cannot hold (or
// that is not UTF-8) is never stored: writing it fails with the write error,
// and reading such a name finds nothing. A name holding a zero character
// names no value either.
class RegistrySettingsBackend final : public SettingsBackend {
public:
    std::optional<std::string> read(std::string_view name) const override;
    void write(std::string_view name, std::string_view text) override;
    // "HKEY_CURRENT_USER\Software\Tarvel".
    std::string location() const override;
};

} // namespace tarvel
