#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tarvel {

// One entry of a version block's "\VarFileInfo\Translation" value: the
// language and code page under which a "\StringFileInfo" table is kept.
struct VersionTranslation {
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
};

// The first entry of a "\VarFileInfo\Translation" value of `length` bytes:
// the language then the code page, each 16 bits little-endian. Any further
// entry is ignored. Nothing when the value is shorter than one entry.
//   0C 04 E4 04          -> language 0x040C, code page 0x04E4 (1252)
//   09 04 B0 04 0C 04 E4 04  -> language 0x0409, code page 0x04B0
//   (0 to 3 bytes)       -> nothing
std::optional<VersionTranslation> firstVersionTranslation(const unsigned char *value,
                                                          std::size_t length);

// The query path of the "FileVersion" string of a translation's table: the
// high then low byte of the language, then of the code page, each as two
// upper-case hexadecimal digits.
//   0x040C, 0x04E4  -> "\StringFileInfo\040C04E4\FileVersion"
//   0x0409, 0x04B0  -> "\StringFileInfo\040904B0\FileVersion"
std::string fileVersionQueryPath(VersionTranslation translation);

#ifdef _WIN32
// GetVersion's reading of a version block: the buffer of `size` bytes that
// GetFileVersionInfoA filled, of the size that GetFileVersionInfoSizeA asked
// for; VerQueryValueA writes the strings that it converts to the ANSI code
// page into the room after the block. Sets `version` to the "FileVersion"
// string of the block's first translation, up to its terminating zero, and
// never reads beyond the buffer. Leaves `version` as it is when the block
// has no translation or that translation's table no "FileVersion", or when
// the block claims more bytes than the buffer holds; sets it to the empty
// text should the copy fail.
void readFileVersionFromBlock(unsigned char *block, std::size_t size, std::string &version);
#endif

} // namespace tarvel
