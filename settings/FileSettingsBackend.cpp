#include "FileSettingsBackend.h"

#include "SettingsError.h"
#include "SettingsFileLayout.h"
#include "SettingsFileWrite.h"
#include "SettingsValueText.h"
#include "UserSettingsPath.h"

#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {

namespace {

// The file open for reading when it is a plain file, or -1. Its kind is
// known before it is opened, so that opening never waits on a named pipe or
// wakes a device; and checked again once open.
int openPlainFile(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { ::close(fd); }
};

} // namespace

FileSettingsBackend::FileSettingsBackend(std::string filePath) : filePath_(std::move(filePath)) {}

std::optional<std::string> FileSettingsBackend::read(std::string_view name) const
{
    if (filePath_.empty() || name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const int fd = openPlainFile(filePath_);
    if (fd < 0)
        return std::nullopt;
    const ClosedAtEnd closed{fd};

    StoredValue value;
    try {
        const SettingsFileLayout layout = scanSettingsFile(fd, name);
        if (!layout.value)
            return std::nullopt;
        value = readValueText(readValueField(fd, *layout.value), layout.value->nameIsEscaped);
    } catch (const std::system_error &e) {
        throw valueReadError(name, filePath_, systemReason(e.code().value()));
    }
    switch (value.kind) {
    case StoredValue::Kind::Text:
        return std::move(value.text);
    case StoredValue::Kind::WrongType:
        throw wrongTypeError(name, filePath_);
    case StoredValue::Kind::Unreadable:
        break;
    }
    throw valueReadError(name, filePath_);
}

void FileSettingsBackend::write(std::string_view name, std::string_view text)
{
    writeSettingsFileValue(filePath_, name, text);
}

std::string FileSettingsBackend::location() const
{
    return filePath_;
}

std::unique_ptr<SettingsBackend> makeUserSettingsBackend()
{
    return std::make_unique<FileSettingsBackend>(userSettingsFilePath());
}

} // namespace tarvel
