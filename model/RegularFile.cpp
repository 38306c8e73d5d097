#include "model/RegularFile.hpp"

#include "base/FileMessages.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vek {

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string notRegular(mode_t mode) {
    if (S_ISDIR(mode)) return messages::notRegularFolder();
    if (S_ISCHR(mode) || S_ISBLK(mode)) return messages::notRegularDevice();
    if (S_ISFIFO(mode)) return messages::notRegularPipe();
    return messages::notRegularFile();
}

std::string cannotRead() {
    return messages::cannotReadFile();
}

} // namespace

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::string& out,
                                           std::size_t limit) {
    // Non-blocking, so that opening a pipe does not wait for a writer; it is refused below.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return messages::cannotOpenFile();
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) return cannotRead();
    if (!S_ISREG(status.st_mode)) return notRegular(status.st_mode);
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0));
    const std::uint64_t wanted = std::min<std::uint64_t>(size, limit);
    if (wanted > out.max_size()) throw std::bad_alloc();
    out.resize(static_cast<std::size_t>(wanted));
    std::size_t filled = 0;
    while (filled < out.size()) {
        const ssize_t n = ::read(file.get(), out.data() + filled, out.size() - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            return cannotRead();
        }
        if (n == 0) break; // the file shrank since it was opened
        filled += static_cast<std::size_t>(n);
    }
    out.resize(filled);
    return std::nullopt;
}

} // namespace vek
