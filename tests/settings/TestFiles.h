#pragma once

// Files and folders for the settings tests, in plain C++ and POSIX calls.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::testing {

// The program of the other instances (settings_test_helper), which CTest
// names in TARVEL_SETTINGS_HELPER.
inline std::string settingsHelperProgram()
{
    const char *path = std::getenv("TARVEL_SETTINGS_HELPER");
    if (path == nullptr)
        throw std::runtime_error("TARVEL_SETTINGS_HELPER names no program: run the suite through CTest");
    return path;
}

inline std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    if (in)
        contents << in.rdbuf();
    return contents.str();
}

// Writes the file as another program or a text editor would, making its folder.
inline void writeFile(const std::string &path, std::string_view contents)
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

inline bool exists(const std::string &path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The permission bits of a file, or 0xFFFF when there is none.
inline unsigned modeOf(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0xFFFF;
    return info.st_mode & 07777;
}

// The names in a folder, hidden ones included, sorted.
inline std::vector<std::string> entriesOf(const std::string &folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives every folder under `path` back to its owner, then removes it all.
inline void removeTree(const std::string &path)
{
    ::chmod(path.c_str(), 0700);
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(path, error))
        if (entry.is_directory(error) && !entry.is_symlink(error))
            removeTree(entry.path().string());
    std::filesystem::remove_all(path, error);
}

// A fresh temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string &parent = std::filesystem::temp_directory_path().string())
    {
        std::string pattern = parent + "/tarvel-test-XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~TemporaryFolder()
    {
        if (!path_.empty())
            removeTree(path_);
    }
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    bool isValid() const { return !path_.empty(); }
    const std::string &path() const { return path_; }
    std::string filePath(std::string_view name) const { return path_ + '/' + std::string(name); }

private:
    std::string path_;
};

// Sets an environment variable, or unsets it (value nullptr), until the end
// of the scope.
class EnvironmentChange {
public:
    EnvironmentChange(const char *name, const char *value) : name_(name)
    {
        const char *previous = std::getenv(name);
        hadPrevious_ = previous != nullptr;
        if (previous)
            previous_ = previous;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvironmentChange()
    {
        if (hadPrevious_)
            ::setenv(name_, previous_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvironmentChange(const EnvironmentChange &) = delete;
    EnvironmentChange &operator=(const EnvironmentChange &) = delete;

private:
    const char *name_;
    bool hadPrevious_ = false;
    std::string previous_;
};

// Points XDG_CONFIG_HOME, and with it the user's settings file, at a fresh
// temporary folder for the life of the object, so that no test ever touches
// the real user's settings.
class TemporaryConfigFolder {
public:
    TemporaryConfigFolder() : environment_("XDG_CONFIG_HOME", folder_.path().c_str()) {}
    // A folder under `parent`, for example on a memory file system, where
    // writes follow each other fastest.
    explicit TemporaryConfigFolder(const std::string &parent)
        : folder_(parent), environment_("XDG_CONFIG_HOME", folder_.path().c_str())
    {
    }

    bool isValid() const { return folder_.isValid(); }
    const std::string &path() const { return folder_.path(); }
    std::string storeFolder() const { return path() + "/Tarvel"; }
    std::string settingsFile() const { return storeFolder() + "/Tarvel.conf"; }
    std::string lockFile() const { return storeFolder() + "/.Tarvel.conf.lock"; }

    void writeSettingsFile(std::string_view contents) const { writeFile(settingsFile(), contents); }
    std::string settingsFileContents() const { return readFile(settingsFile()); }
    std::vector<std::string> storeFolderEntries() const { return entriesOf(storeFolder()); }

private:
    TemporaryFolder folder_;
    EnvironmentChange environment_;
};

// The store's folder once a write went through: the file and its lock.
inline const std::vector<std::string> fileAndLock = {".Tarvel.conf.lock", "Tarvel.conf"};

// A memory file system where there is one: writes follow each other fastest.
inline std::string fastFolderParent()
{
    return ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::filesystem::temp_directory_path().string();
}

} // namespace tarvel::testing
