/*
 * Reads an open file line by line in blocks, using pread at explicit offsets so that the
 * descriptor's own position is left alone. next() yields each line's offset, length, line end
 * length and a head of at most headLimit bytes. The head points into the block buffer or into
 * head_, so it holds only until the next call. fill() moves on to the next block, and a line that
 * runs past the end of its block is counted through lineAcrossBlocks. When no size is given, the
 * first read or fstat sets it.
 */
#include "SettingsFileScanner.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {

namespace {

// A line end "\r\n" rather than "\n": the "\r" leaves the line's bytes.
void takeCarriageReturn(ScannedLine &line, char lastByte)
{
    // The last byte comes in apart from the head, which may be cut short: "Top=8\r\n" has length 6
    // and end length 1 before, and length 5 and end length 2 after.
    if (line.endLength == 1 && line.length > 0 && lastByte == '\r') {
        --line.length;
        line.endLength = 2;
        line.head = line.head.substr(0, std::min<std::uint64_t>(line.head.size(), line.length));
    }
}

} // namespace

// Blocks no larger than the file: a small file is read in one.
SettingsFileScanner::SettingsFileScanner(int fd, std::optional<std::uint64_t> size, std::size_t headLimit,
                                         std::size_t bufferSize)
    : fd_(fd),
      size_(size),
      headLimit_(headLimit),
      bufferSize_(0),
      largestBufferSize_(std::max<std::size_t>(bufferSize, 1))
{
    // An empty file still gets a one-byte buffer.
    growBuffer(static_cast<std::size_t>(
        std::min<std::uint64_t>(size ? std::max<std::uint64_t>(*size, 1) : firstBlockSize, largestBufferSize_)));
}

// A larger buffer that keeps the block it holds.
void SettingsFileScanner::growBuffer(std::size_t size)
{
    if (size <= bufferSize_)
        return;
    auto larger = std::make_unique_for_overwrite<char[]>(size);
    if (end_ > 0)
        std::memcpy(larger.get(), buffer_.get(), end_);
    buffer_ = std::move(larger);
    bufferSize_ = size;
}

// The next block after the current one; false at the end of the file.
bool SettingsFileScanner::fill()
{
    bufferOffset_ += end_;
    pos_ = end_ = 0;
    if (size_ && bufferOffset_ >= *size_)
        return false;
    const auto wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(bufferSize_, size_.value_or(bufferSize_) - bufferOffset_));
    ssize_t got;
    do
        got = ::pread(fd_, buffer_.get(), wanted, static_cast<off_t>(bufferOffset_));
    while (got < 0 && errno == EINTR);
    if (got < 0)
        throw std::system_error(errno, std::generic_category());
    end_ = static_cast<std::size_t>(got);
    if (!size_) {
        // A short first read holds the whole file; a full one needs fstat, which rejects pipes and
        // devices.
        size_ = end_ < wanted ? end_ : plainFileSize();
        growBuffer(static_cast<std::size_t>(std::min<std::uint64_t>(*size_, largestBufferSize_)));
    }
    return got > 0;
}

std::uint64_t SettingsFileScanner::plainFileSize() const
{
    struct stat info {};
    if (::fstat(fd_, &info) != 0)
        throw std::system_error(errno, std::generic_category());
    if (!S_ISREG(info.st_mode))
        throw NotAPlainFile{};
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<ScannedLine> SettingsFileScanner::next()
{
    if (pos_ == end_ && !fill())
        return std::nullopt;
    const std::uint64_t start = bufferOffset_ + pos_;
    const char *begin = buffer_.get() + pos_;
    const auto *newline = static_cast<const char *>(std::memchr(begin, '\n', end_ - pos_));
    if (newline == nullptr)
        return lineAcrossBlocks(start);

    const auto length = static_cast<std::size_t>(newline - begin);
    pos_ += length + 1;
    ScannedLine line{start, length, 1, std::string_view(begin, std::min(length, headLimit_))};
    takeCarriageReturn(line, length > 0 ? begin[length - 1] : '\0');
    return line;
}

// A line that goes on past the end of the block: its head is kept aside,
// the rest only counted.
ScannedLine SettingsFileScanner::lineAcrossBlocks(std::uint64_t start)
{
    ScannedLine line{start, 0, 0, {}};
    head_.clear();
    char lastByte = '\0';
    do {
        const char *begin = buffer_.get() + pos_;
        const auto *newline = static_cast<const char *>(std::memchr(begin, '\n', end_ - pos_));
        const std::size_t chunk = newline ? static_cast<std::size_t>(newline - begin) : end_ - pos_;
        if (chunk > 0) {
            // Only what still fits under headLimit_ is appended; the inner min keeps the
            // subtraction from wrapping once head_ is full.
            head_.append(begin, std::min(chunk, headLimit_ - std::min(head_.size(), headLimit_)));
            line.length += chunk;
            // Kept across blocks: when a "\r" ends one block and a "\n" opens the next, the chunk
            // is 0 and this byte stays '\r'.
            lastByte = begin[chunk - 1];
        }
        pos_ += chunk;
        if (newline) {
            ++pos_;
            line.endLength = 1;
            break;
        }
    } while (fill());
    line.head = head_;
    takeCarriageReturn(line, lastByte);
    return line;
}

} // namespace tarvel
