#include "VersionBlock.h"
#include "VersionInfo.h"

#include <windows.h>
#include <winver.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

namespace tarvel {

namespace {

// A value that VerQueryValueA found, cut to the part that lies in the buffer.
struct FoundValue {
    const unsigned char *data = nullptr;
    std::size_t length = 0;
};

std::optional<FoundValue> queryValue(unsigned char *block, std::size_t size, const std::string &path)
{
    void *found = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block, path.c_str(), &found, &length) || found == nullptr || length == 0)
        return std::nullopt;
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    const auto at = reinterpret_cast<std::uintptr_t>(found);
    if (at < begin || at - begin >= size)
        return std::nullopt;
    const std::size_t inBuffer = size - (at - begin);
    return FoundValue{static_cast<const unsigned char *>(found), std::min<std::size_t>(length, inBuffer)};
}

// The block starts with its own length in bytes (16 bits, little-endian),
// which the version API trusts: it must lie within the buffer.
bool blockFitsBuffer(const unsigned char *block, std::size_t size)
{
    if (size < 2)
        return false;
    const std::size_t blockLength = static_cast<std::size_t>(block[0] | (block[1] << 8));
    return blockLength <= size;
}

// The executable's full path, or the empty text.
std::string executablePath()
{
    constexpr std::size_t longestPath = 32768;
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size())
            return std::string(path.data(), length);
        if (path.size() >= longestPath)
            return {}; // cut short: not a path to open
        path.resize(path.size() * 2);
    }
}

} // namespace

void readFileVersionFromBlock(unsigned char *block, std::size_t size, std::string &version)
{
    if (block == nullptr || !blockFitsBuffer(block, size))
        return;
    const std::optional<FoundValue> translations = queryValue(block, size, "\\VarFileInfo\\Translation");
    if (!translations)
        return;
    const std::optional<VersionTranslation> first =
        firstVersionTranslation(translations->data, translations->length);
    if (!first)
        return;
    const std::optional<FoundValue> fileVersion = queryValue(block, size, fileVersionQueryPath(*first));
    if (!fileVersion)
        return;
    const auto *text = reinterpret_cast<const char *>(fileVersion->data);
    const char *textEnd = std::find(text, text + fileVersion->length, '\0');
    try {
        version.assign(text, textEnd);
    } catch (const std::exception &) {
        version.clear(); // not reported: the about box shows no number
    }
}

// On Windows the version comes from the executable's own version resource,
// which the build makes from the project version (tarvel.rc.in).
void GetVersion(std::string &version)
{
    const std::string path = executablePath();
    if (path.empty())
        return;
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
    if (size == 0)
        return;
    std::vector<unsigned char> block(static_cast<std::size_t>(size) + 1);
    // Whatever the read reports: a block that it left empty holds no translation.
    GetFileVersionInfoA(path.c_str(), 0, size, block.data());
    readFileVersionFromBlock(block.data(), size, version);
}

} // namespace tarvel
