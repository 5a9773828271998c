#include "SettingsFile.h"

#include "SettingsError.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace tarvel {

namespace {

// A system call made again for as long as a signal interrupts it.
template <typename Call>
auto retryOnInterrupt(Call call)
{
    auto result = call();
    while (result < 0 && errno == EINTR)
        result = call();
    return result;
}

namespace fs = std::filesystem;

constexpr int maxLinks = 40; // as the system itself allows

[[noreturn]] void throwSystemError()
{
    throw std::system_error(errno, std::generic_category());
}

// ---- Where the file lives ----

// An absolute path without its final "/" (but "/" itself), or empty.
std::string absolutePath(const char *path)
{
    std::string absolute = path != nullptr && path[0] == '/' ? path : "";
    while (absolute.size() > 1 && absolute.back() == '/')
        absolute.pop_back();
    return absolute;
}

std::string homeFolder()
{
    if (std::string home = absolutePath(std::getenv("HOME")); !home.empty())
        return home;
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
        return {};
    return absolutePath(found->pw_dir);
}

std::string joined(const std::string &folder, const char *rest)
{
    return folder.empty() ? folder : folder == "/" ? folder + rest : folder + '/' + rest;
}

std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string lastPartOf(const std::string &path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// Creates the folder and its missing parents, each new one private to the
// user (0700, as the XDG rules ask).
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
    if (const std::string parent = folderOf(folder); parent != folder)
        makeFolders(parent);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw keyCreationError(folder, systemReason(errno));
}

// The file that `path` stands for once every symbolic link is followed, in
// its folder's canonical form (so that two links to one file give one path),
// whether that file exists yet or not.
std::string resolvedFile(const std::string &path)
{
    fs::path current = path;
    std::error_code error;
    for (int links = 0; fs::is_symlink(fs::symlink_status(current, error)); ++links) {
        if (links == maxLinks)
            throw keyCreationError(path, systemReason(ELOOP));
        current = current.parent_path() / fs::read_symlink(current, error);
        if (error)
            break;
    }
    if (error && error != std::errc::no_such_file_or_directory)
        throw keyCreationError(current.string(), systemReason(error.value()));
    const fs::path name = current.filename();
    if (name.empty() || name == "." || name == "..")
        throw keyCreationError(current.string(), systemReason(EISDIR));
    const fs::path folder = fs::canonical(current.has_parent_path() ? current.parent_path() : ".", error);
    if (error)
        throw keyCreationError(current.parent_path().string(), systemReason(error.value()));
    return (folder / name).string();
}

SettingsError notAPlainFile(const std::string &path, mode_t mode)
{
    return keyCreationError(path, S_ISDIR(mode) ? systemReason(EISDIR) : std::string(notAPlainFileReason));
}

// ---- The lock ----

// Read access is all that flock needs.
constexpr int lockOpenFlags = O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
// Each turn that finds a new lock file put in place since its open starts
// again; far more turns than any number of instances needs.
constexpr int maxLockTurns = 100;
// A writer of an earlier version holds a lock file that is not private for
// milliseconds; another user may hold it for ever.
constexpr auto earlierWriterTime = std::chrono::seconds(1);

bool isStillAt(const FileDescriptor &fd, const std::string &path)
{
    struct stat opened {};
    struct stat there {};
    return ::fstat(fd.get(), &opened) == 0 && ::lstat(path.c_str(), &there) == 0 && opened.st_dev == there.st_dev
        && opened.st_ino == there.st_ino;
}

void lockWaiting(const FileDescriptor &fd, const std::string &path, std::string_view name)
{
    if (retryOnInterrupt([&] { return ::flock(fd.get(), LOCK_EX); }) != 0)
        throw valueWriteError(name, path, systemReason(errno));
}

// The lock of a file that is not private, if its holder lets it go soon.
void lockIfSoonFree(const FileDescriptor &fd)
{
    const auto giveUpAt = std::chrono::steady_clock::now() + earlierWriterTime;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)
           && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// A new private lock file, locked, renamed over the one at path; none when
// the spare file went before the rename (a writer removed it as a
// leftover): the caller starts again.
FileDescriptor newLockFile(const std::string &path, std::string spare, std::string_view name)
{
    FileDescriptor fd(::mkostemp(spare.data(), O_CLOEXEC)); // 0600, never through a link
    if (!fd)
        throw keyCreationError(folderOf(spare), systemReason(errno));
    lockWaiting(fd, spare, name);
    if (::rename(spare.c_str(), path.c_str()) == 0)
        return fd;
    const int error = errno;
    ::unlink(spare.c_str());
    if (error != ENOENT)
        throw keyCreationError(path, systemReason(error));
    return FileDescriptor();
}

// The writers of every running instance take their turn on the lock file at
// path, held until the descriptor closes. `spare` names a new lock file.
FileDescriptor lockedFile(const std::string &path, const std::string &spare, std::string_view name)
{
    for (int turn = 0; turn < maxLockTurns; ++turn) {
        FileDescriptor fd(::open(path.c_str(), lockOpenFlags, 0600));
        const int openError = errno;
        struct stat info {};
        if (fd && ::fstat(fd.get(), &info) != 0)
            throw keyCreationError(path, systemReason(errno));
        if (fd && !S_ISREG(info.st_mode))
            throw keyCreationError(path, std::string(notAPlainFileReason));
        // One that the owner cannot even open is another user's: replaced.
        struct stat there {};
        if (!fd && !(openError == EACCES && ::lstat(path.c_str(), &there) == 0))
            throw keyCreationError(path, systemReason(openError));

        if (fd && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0) {
            lockWaiting(fd, path, name);
        } else {
            if (fd) {
                lockIfSoonFree(fd);
                if (!isStillAt(fd, path))
                    continue;
            }
            if (!(fd = newLockFile(path, spare, name)))
                continue;
        }
        if (isStillAt(fd, path))
            return fd;
    }
    throw valueWriteError(name, path, systemReason(EAGAIN));
}

// ---- The write ----

bool isSixNameChars(std::string_view part)
{
    const auto isNameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    return part.size() == 6 && std::all_of(part.begin(), part.end(), isNameChar);
}

// Every write stages under the lock that this one holds: a staging file seen
// now ("<prefix>XXXXXX", or with the ".lock" or ".XXXXXX" that an earlier
// version's writer added) is what a writer killed or cut off by a power loss
// left. One that cannot be removed is clutter, not a reason to refuse.
void removeStagingLeftovers(const std::string &folder, std::string_view prefix)
{
    std::error_code error;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().native();
        const std::string_view name = file;
        const std::string_view rest = name.substr(std::min(name.size(), prefix.size() + 6));
        if (name.starts_with(prefix) && isSixNameChars(name.substr(prefix.size(), 6))
            && (rest.empty() || rest == ".lock" || (rest.starts_with('.') && isSixNameChars(rest.substr(1)))))
            fs::remove(entry.path(), error);
    }
}

// The file as it is, open for reading, and its mode; none when there is no
// file yet. A file that cannot be both read and written is not replaced.
std::optional<OpenedFile> openCurrent(const std::string &target, mode_t &mode)
{
    FileDescriptor fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK));
    if (!fd && errno == ENOENT)
        return std::nullopt;
    struct stat info {};
    if (!fd || ::fstat(fd.get(), &info) != 0)
        throw keyCreationError(target, systemReason(errno));
    if (!S_ISREG(info.st_mode))
        throw notAPlainFile(target, info.st_mode);
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw keyCreationError(target, systemReason(errno));
    mode = info.st_mode & 07777;
    return OpenedFile{std::move(fd), static_cast<std::uint64_t>(info.st_size)};
}

// The new file in the making, removed unless it has taken the file's place.
struct StagingFile {
    std::string path;
    FileDescriptor fd;

    explicit StagingFile(std::string pattern) : path(std::move(pattern)), fd(::mkostemp(path.data(), O_CLOEXEC))
    {
        if (!fd)
            throw keyCreationError(folderOf(path), systemReason(errno));
    }
    ~StagingFile()
    {
        if (!path.empty())
            ::unlink(path.c_str());
    }
    StagingFile(const StagingFile &) = delete;
    StagingFile &operator=(const StagingFile &) = delete;
};

} // namespace

std::string userSettingsFilePath()
{
#ifdef __APPLE__
    const std::string configFolder = joined(homeFolder(), "Library/Preferences");
#else
    std::string configFolder = absolutePath(std::getenv("XDG_CONFIG_HOME"));
    if (configFolder.empty())
        configFolder = joined(homeFolder(), ".config");
#endif
    return joined(configFolder, "Tarvel/Tarvel.conf");
}

std::optional<FileDescriptor> openForReading(const std::string &path)
{
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd && (errno == ENOENT || errno == ENOTDIR))
        return std::nullopt;
    if (!fd)
        throwSystemError();
    return fd;
}

std::optional<std::uint64_t> plainFileSize(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throwSystemError();
    return S_ISREG(info.st_mode) ? std::optional(static_cast<std::uint64_t>(info.st_size)) : std::nullopt;
}

std::size_t readAt(int fd, char *into, std::size_t size, std::uint64_t offset)
{
    const ssize_t got = retryOnInterrupt([&] { return ::pread(fd, into, size, static_cast<off_t>(offset)); });
    if (got < 0)
        throwSystemError();
    return static_cast<std::size_t>(got);
}

void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = retryOnInterrupt([&] { return ::write(fd, bytes.data(), bytes.size()); });
        if (written < 0)
            throwSystemError();
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void copyBytes(int from, int to, std::uint64_t begin, std::uint64_t end)
{
    constexpr std::size_t blockSize = 64 * 1024;
    const auto block = std::make_unique_for_overwrite<char[]>(blockSize);
    while (begin < end) {
        const std::size_t got =
            readAt(from, block.get(), static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, end - begin)), begin);
        if (got == 0)
            throw std::system_error(EIO, std::generic_category()); // the file shrank under the lock
        writeAll(to, std::string_view(block.get(), got));
        begin += got;
    }
}

void replaceSettingsFile(const std::string &path, std::string_view name,
                         const std::function<void(const OpenedFile *current, int staging)> &write)
{
    if (path.empty())
        throw keyCreationError({}, std::string(noHomeFolderReason));
    makeFolders(folderOf(path));
    const std::string target = resolvedFile(path);
    const std::string folder = folderOf(target);
    const std::string stagingPrefix = '.' + lastPartOf(target) + ".staging.";
    // A folder, a named pipe or a device where the file should be is never
    // opened, and gets no lock file beside it.
    if (struct stat info {}; ::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        throw notAPlainFile(target, info.st_mode);

    const FileDescriptor lock =
        lockedFile(folder + "/." + lastPartOf(target) + ".lock", folder + '/' + stagingPrefix + "XXXXXX", name);
    removeStagingLeftovers(folder, stagingPrefix);
    mode_t mode = 0;
    const std::optional<OpenedFile> current = openCurrent(target, mode);
    StagingFile staging(folder + '/' + stagingPrefix + "XXXXXX");
    try {
        if (current && ::fchmod(staging.fd.get(), mode) != 0)
            throwSystemError();
        write(current ? &*current : nullptr, staging.fd.get());
        if (::fsync(staging.fd.get()) != 0 || !staging.fd.close())
            throwSystemError();
    } catch (const std::system_error &e) {
        throw valueWriteError(name, target, systemReason(e.code().value()));
    }
    if (::rename(staging.path.c_str(), target.c_str()) != 0)
        throw valueWriteError(name, target, systemReason(errno));
    staging.path.clear();
    // A folder that cannot be flushed changes nothing that a user could act on.
    if (const FileDescriptor flushed(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); flushed)
        ::fsync(flushed.get());
}

} // namespace tarvel
