#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

// A regular file opened for reading from its start, piece by piece. Anything else (a
// folder, a device such as /dev/zero, a pipe) is refused without reading from it, and
// opening never waits for a writer. Problems are in the language in force and without the
// file name.
class RegularFile {
  public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    std::optional<std::string> open(const std::filesystem::path& path);
    // The size the file had when it was opened, bytes.
    std::uint64_t size() const { return size_; }
    // Reads up to `wanted` bytes from byte `offset` on into `out`; `got` is what was read,
    // less than asked only at the end of the file (it may have shrunk since it was opened).
    std::optional<std::string> readAt(std::uint64_t offset, char* out, std::size_t wanted,
                                      std::size_t& got);

  private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

// The bytes of a whole file, in a buffer that is never cleared first.
class FileBytes {
  public:
    std::string_view view() const { return {data_.get(), size_}; }

  private:
    friend std::optional<std::string> readRest(RegularFile& file, std::string_view head,
                                               FileBytes& out);
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

// The bytes of the file from its start: the `head` already read (its first bytes), then the
// rest, up to the size the file had when it was opened. An allocation that fails throws
// std::bad_alloc.
std::optional<std::string> readRest(RegularFile& file, std::string_view head, FileBytes& out);

// Reads the bytes of a regular file into `out`: at most `limit` of them, from the start.
// The buffer is sized by the size the file has when it is opened; a file that grows while
// it is read is cut at that size. Returns the problem or nothing. An allocation that fails
// throws std::bad_alloc: the caller names the file and the step.
std::optional<std::string>
readRegularFile(const std::filesystem::path& path, std::string& out,
                std::size_t limit = std::numeric_limits<std::size_t>::max());

} // namespace vek
