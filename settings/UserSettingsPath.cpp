/*
 * Builds the current user's settings file path from XDG_CONFIG_HOME, HOME or the password
 * database, or from the preferences folder on macOS. It gives an empty string whenever no absolute
 * base folder is found. Each stage returns empty rather than failing, and each caller passes that
 * empty result straight on.
 */
#include "UserSettingsPath.h"

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace tarvel {

namespace {

// An absolute path without its final "/" (but "/" itself), or empty.
std::string absolutePath(const char *path)
{
    if (path == nullptr || path[0] != '/')
        return {};
    std::string absolute = path;
    // Every trailing slash is stripped but a lone "/" is kept, so "/home/x//" becomes "/home/x"
    // and "///" becomes "/".
    while (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    return absolute;
}

std::string joined(const std::string &folder, const char *rest)
{
    // The root folder already ends in "/", so no second slash is added for it.
    return folder == "/" ? folder + rest : folder + '/' + rest;
}

std::string passwordEntryHome()
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system sets no limit; the fixed size is used in that case.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // A nonzero result and a missing entry for the user both give an empty home.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {};
    return absolutePath(found->pw_dir);
}

std::string homeFolder()
{
    std::string home = absolutePath(std::getenv("HOME"));
    return home.empty() ? passwordEntryHome() : home;
}

std::string configFolder()
{
#ifdef __APPLE__
    const std::string home = homeFolder();
    return home.empty() ? home : joined(home, "Library/Preferences");
#else
    std::string folder = absolutePath(std::getenv("XDG_CONFIG_HOME"));
    if (!folder.empty())
        return folder;
    const std::string home = homeFolder();
    return home.empty() ? home : joined(home, ".config");
#endif
}

} // namespace

std::string userSettingsFilePath()
{
    const std::string folder = configFolder();
    return folder.empty() ? folder : joined(folder, "Tarvel/Tarvel.conf");
}

} // namespace tarvel
