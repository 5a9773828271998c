#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <memory>
#include <string_view>

namespace tarvel {

// One line of a file, as the scanner passes it on.
struct ScannedLine {
    std::uint64_t start = 0;   // offset of its first byte in the file
    std::uint64_t length = 0;  // its bytes without the line end
    unsigned endLength = 0;    // 1 for "\n", 2 for "\r\n", 0 for a last line without one
    std::string_view head;     // its first min(length, headLimit) bytes, valid until the next line
};

// The lines of an open file, read once from the start with pread in blocks
// of at most bufferSize bytes, whatever their length: no more than one block
// and one head are held at a time, so a file of any size is read in bounded
// memory. A line ends with "\n"; a "\r" just before it belongs to the line end.
//
// The scan stops at `size` bytes, the file's size when it was opened. Where
// the size is not known, a file that ends within the first block needs no
// more; for a longer one the size and kind are asked of the system (fstat):
// a device that never ends, say, is not read on.
class SettingsFileScanner {
public:
    static constexpr std::size_t defaultBufferSize = 64 * 1024;
    // The first block where the size is not known: room for any settings
    // file the store writes, small enough to cost no more than the read.
    static constexpr std::size_t firstBlockSize = 8 * 1024;

    // Thrown when a file longer than a block turns out not to be a plain file.
    struct NotAPlainFile {};

    SettingsFileScanner(int fd, std::optional<std::uint64_t> size, std::size_t headLimit,
                        std::size_t bufferSize = defaultBufferSize);

    // The next line, or nothing at the end of the file. Throws
    // std::system_error when the file cannot be read.
    std::optional<ScannedLine> next();

private:
    bool fill();
    std::uint64_t plainFileSize() const;
    void growBuffer(std::size_t size);
    ScannedLine lineAcrossBlocks(std::uint64_t start);

    int fd_;
    std::optional<std::uint64_t> size_;
    std::size_t headLimit_;
    std::unique_ptr<char[]> buffer_;
    std::size_t bufferSize_;
    std::size_t largestBufferSize_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t bufferOffset_ = 0; // offset in the file of buffer_[0]
    std::string head_;               // the head of a line that spans blocks
};

} // namespace tarvel
