/*
 * Opens a file once, checks its type and size on the open descriptor, and reads by explicit
 * offset. The two whole-file readers build on this: one continues after bytes already read, the
 * other fills a string up to a limit. open must succeed before readAt is used, and the descriptor
 * is closed by the destructor, also when open refused the file.
 */
#include "model/RegularFile.hpp"

#include "base/FileMessages.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vek {

namespace {

std::string notRegular(mode_t mode) {
    if (S_ISDIR(mode)) return messages::notRegularFolder();
    if (S_ISCHR(mode) || S_ISBLK(mode)) return messages::notRegularDevice();
    if (S_ISFIFO(mode)) return messages::notRegularPipe();
    return messages::notRegularFile();
}

} // namespace

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> RegularFile::open(const std::filesystem::path& path) {
    // Non-blocking, so that opening a pipe does not wait for a writer; it is refused below.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return messages::cannotOpenFile();
    struct stat status {};
    // Asking the descriptor, not the path, makes the answer belong to the very file that will be
    // read.
    if (::fstat(fd_, &status) != 0) return messages::cannotReadFile();
    if (!S_ISREG(status.st_mode)) return notRegular(status.st_mode);
    size_ = static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0));
    return std::nullopt;
}

std::optional<std::string> RegularFile::readAt(std::uint64_t offset, char* out, std::size_t wanted,
                                               std::size_t& got) {
    // Counts from zero and keeps the bytes already read even when a later read fails.
    got = 0;
    while (got < wanted) {
        // pread may return fewer bytes than asked, so the loop goes on from offset + got; the
        // descriptor's own position does not move.
        const ssize_t n = ::pread(fd_, out + got, wanted - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return messages::cannotReadFile();
        }
        if (n == 0) break; // the file shrank since it was opened
        got += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

std::optional<std::string> readRest(RegularFile& file, std::string_view head, FileBytes& out) {
    // Taking the larger size keeps size - head.size() below from wrapping round when the head is
    // longer than the recorded size.
    const std::uint64_t size = std::max<std::uint64_t>(file.size(), head.size());
    if (size > std::numeric_limits<std::size_t>::max() / 2) throw std::bad_alloc();
    // new char[] without an initialiser leaves the bytes unset, which saves a pass over a large
    // file.
    out.data_.reset(new char[std::max<std::uint64_t>(size, 1)]);
    std::memcpy(out.data_.get(), head.data(), head.size());
    std::size_t got = 0;
    auto problem = file.readAt(head.size(), out.data_.get() + head.size(), size - head.size(), got);
    // Only bytes really filled are counted, so view never shows unset ones, even after a failed
    // read.
    out.size_ = head.size() + got;
    return problem;
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string& out,
                                           std::size_t limit) {
    RegularFile file;
    if (auto problem = file.open(path)) return problem;
    // A file of 5000 bytes with a limit of 1024 asks for 1024.
    const std::uint64_t wanted = std::min<std::uint64_t>(file.size(), limit);
    if (wanted > out.max_size()) throw std::bad_alloc();
    out.resize(static_cast<std::size_t>(wanted));
    std::size_t got = 0;
    auto problem = file.readAt(0, out.data(), out.size(), got);
    // Cuts off the zeros that resize put beyond the last byte read.
    out.resize(got);
    return problem;
}

} // namespace vek
