#pragma once

#include "SettingsBackend.h"

namespace tarvel {

// The store in the Windows registry: the text values of the key
// "\Software\Tarvel" of HKEY_CURRENT_USER, through the ANSI registry API,
// the key opened and closed for each access. A read never creates the key;
// a key that cannot be opened for full access or a missing value reads as
// missing; a value of size 0 reads as the empty text whatever its type; a
// REG_SZ or REG_EXPAND_SZ value reads up to its first zero byte, unexpanded;
// another type fails with the type error. A write creates the key (or fails
// with the key-creation error), does nothing when the key then cannot be
// opened, and stores REG_SZ data of exactly the text's bytes.
//
// Names and texts are UTF-8 here and code page 1252 in the registry, by the
// system's conversion ("Taux Emolument n°3" ends in the bytes 0x6E 0xB0
// 0x33). A name or text that code page 1252 cannot hold is never stored, nor
// a look-alike in its place: writing it fails with the write error, reading
// such a name (or one holding a zero character) finds nothing.
class RegistrySettingsBackend final : public SettingsBackend {
public:
    std::optional<std::string> read(std::string_view name) const override;
    void write(std::string_view name, std::string_view text) override;
    // "HKEY_CURRENT_USER\Software\Tarvel".
    std::string location() const override;
};

} // namespace tarvel
