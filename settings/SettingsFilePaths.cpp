/*
 * Turns the settings path into the file to write and makes the folders it needs. folderOf and
 * lastPartOf split a path at its last slash, and makeFolders creates missing folders from the top
 * down. resolvedFile follows symbolic links one at a time with lstat and readlink, then puts the
 * folder in canonical form with realpath. Failures become keyCreationError with the path and the
 * system's reason.
 */
#include "SettingsFilePaths.h"

#include "SettingsError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {

namespace {

constexpr int maxLinks = 40; // as the system itself allows

// The target of a symbolic link, as written in it.
std::string linkTarget(const std::string &link)
{
    // readlink writes no terminating null and cuts a long target to the buffer's size, so a result
    // that fills the buffer may be cut: the buffer doubles and the call repeats (for a 300-byte
    // target, 256 bytes fill it and 512 returns 300).
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            throw keyCreationError(link, systemReason(errno));
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string canonicalPath(const std::string &path)
{
    // With a null buffer realpath allocates the result with malloc, so free releases it.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        throw keyCreationError(path, systemReason(errno));
    return resolved.get();
}

} // namespace

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string lastPartOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void makeFolders(const std::string &folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            throw keyCreationError(folder, systemReason(ENOTDIR));
        return;
    }
    if (errno != ENOENT)
        throw keyCreationError(folder, systemReason(errno));
    const std::string parent = folderOf(folder);
    // The recursion stops at "/" or ".", whose folder is themselves; EEXIST below covers a folder
    // that another process made in the meantime.
    if (parent != folder)
        makeFolders(parent);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw keyCreationError(folder, systemReason(errno));
}

std::string resolvedFile(const std::string &path)
{
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno != ENOENT)
                throw keyCreationError(current, systemReason(errno));
            break; // not there yet: the write creates it, beside the link if any
        }
        if (!S_ISLNK(info.st_mode))
            return canonicalPath(current);
        if (links == maxLinks)
            throw keyCreationError(path, systemReason(ELOOP));
        const std::string target = linkTarget(current);
        // A relative target is taken from the link's folder: /a/b/x leading to ../c gives
        // /a/b/../c, which realpath later reduces.
        current = target.starts_with('/') ? target : folderOf(current) + '/' + target;
    }
    const std::string name = lastPartOf(current);
    if (name.empty() || name == "." || name == "..")
        throw keyCreationError(current, systemReason(EISDIR));
    return canonicalPath(folderOf(current)) + '/' + name;
}

} // namespace tarvel
