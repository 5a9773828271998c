#include "FileSettingsBackend.h"

#include "SettingsError.h"
#include "SettingsFileLayout.h"
#include "SettingsFileScanner.h"
#include "SettingsFileWrite.h"
#include "SettingsValueText.h"
#include "UserSettingsPath.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {

namespace {

struct ClosedAtEnd {
    int fd;
    ~ClosedAtEnd() { ::close(fd); }
};

bool isPlainFile(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

FileSettingsBackend::FileSettingsBackend(std::string filePath) : filePath_(std::move(filePath)) {}

std::optional<std::string> FileSettingsBackend::read(std::string_view name) const
{
    if (filePath_.empty() || name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    // Opened without waiting, as a named pipe would wait for a writer; what
    // is not a plain file (a folder, a pipe, a device) holds no value.
    const int fd = ::open(filePath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // Only a file that is not there holds no value; one that is there but
        // cannot be opened (another owner's, a folder that cannot be entered,
        // a failing disk) may hold the user's rates, and is not ignored.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw valueReadError(name, filePath_, systemReason(errno));
    }
    const ClosedAtEnd closed{fd};

    StoredValue value;
    try {
        const SettingsFileLayout layout = scanSettingsFile(fd, std::nullopt, name);
        if (!layout.value)
            return std::nullopt;
        value = readValueText(readValueField(fd, *layout.value), layout.value->nameIsEscaped);
    } catch (const SettingsFileScanner::NotAPlainFile &) {
        return std::nullopt;
    } catch (const std::system_error &e) {
        if (!isPlainFile(fd))
            return std::nullopt;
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
