/*
 * Reads the first entry of a version block's translation value and builds, from that entry, the
 * hexadecimal query path to its table's FileVersion string.
 */
#include "VersionBlock.h"

#include <array>

namespace tarvel {

namespace {

constexpr std::size_t translationEntrySize = 4;

std::uint16_t littleEndian16(const unsigned char *bytes)
{
    // Both bytes are promoted to int before the shift, so the second byte lands in bits 8-15:
    // bytes 0x0C, 0x04 give 0x040C.
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

void appendHexByte(std::string &out, unsigned value)
{
    constexpr std::array<char, 16> digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    // The masks keep each index within 0..15, so any value contributes only its low byte.
    out += digits[(value >> 4) & 0xF];
    out += digits[value & 0xF];
}

} // namespace

std::optional<VersionTranslation> firstVersionTranslation(const unsigned char *value,
                                                          std::size_t length)
{
    // Nothing is returned for a null pointer or fewer than four bytes, and bytes past the first
    // entry are never read.
    if (value == nullptr || length < translationEntrySize)
        return std::nullopt;
    return VersionTranslation{littleEndian16(value), littleEndian16(value + 2)};
}

std::string fileVersionQueryPath(VersionTranslation translation)
{
    std::string path = "\\StringFileInfo\\";
    appendHexByte(path, translation.language >> 8);
    appendHexByte(path, translation.language & 0xFFu);
    appendHexByte(path, translation.codePage >> 8);
    appendHexByte(path, translation.codePage & 0xFFu);
    path += "\\FileVersion";
    return path;
}

} // namespace tarvel
