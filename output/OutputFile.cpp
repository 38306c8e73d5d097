/*
 * Writes a file through a memory buffer and a descriptor, either into a temporary file that is
 * renamed over the target or straight onto the end of the target. The constructor checks the path
 * and opens the descriptor, `flush` empties the buffer into it, and `finish` flushes, then commits
 * or discards. All steps share `problem_`: once it is set, later writes and the commit are
 * skipped. `fd_` and `temp_` record what is still open or on disk, and so what `discard` has to
 * clean up.
 */
#include "output/OutputFile.hpp"

#include "base/FileMessages.hpp"

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vek {
namespace {

namespace fs = std::filesystem;

constexpr int TEMP_NAME_ATTEMPTS = 100;

// The file a write to `path` must replace: a symbolic link is followed so that the link
// keeps pointing at the new contents.
std::string resolvedTarget(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, where a plain status would report the file behind
    // it.
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path resolved = fs::weakly_canonical(path, ec);
    return ec ? path : resolved.string();
}

std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has no parent; "." keeps the temporary file in the current folder, where
    // the target is too.
    return parent.empty() ? std::string(".") : parent.string();
}

// Writes all of `size` bytes, across short writes and interruptions.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // A write of nothing would repeat for ever, so it counts as a failure. It sets no
            // errno, hence EIO for the message.
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string outputPathProblem(const std::string& path) {
    if (path.empty()) return messages::noFileName();
    if (path.back() == '/') return messages::isAFolder();
    struct stat st {};
    // A path that cannot be examined, such as a new file, raises no objection here; opening it
    // reports any real problem.
    if (::stat(path.c_str(), &st) != 0) return {};
    if (S_ISDIR(st.st_mode)) return messages::isAFolder();
    if (!S_ISREG(st.st_mode)) return messages::notARegularFile();
    return {};
}

OutputFile::OutputFile(std::string path, Mode mode) : path_(std::move(path)), mode_(mode) {
    if (const std::string problem = outputPathProblem(path_); !problem.empty()) {
        fail(problem);
        return;
    }
    target_ = resolvedTarget(path_);
    if (mode_ == Mode::Append)
        openForAppend();
    else
        openReplacement();
    // The extra quarter leaves room for text that runs past the block size before the next flush,
    // without moving the buffer.
    if (!failed()) pending_.reserve(BLOCK_SIZE + BLOCK_SIZE / 4);
}

void OutputFile::openReplacement() {
    // The new file starts with the old one's permissions, or those of any new file.
    struct stat old {};
    const bool replacing = ::stat(target_.c_str(), &old) == 0;
    const fs::path folder = folderOf(target_);
    const std::string name = fs::path(target_).filename().string();
    std::random_device seed;
    std::mt19937 pick(seed());
    for (int attempt = 0; attempt < TEMP_NAME_ATTEMPTS && fd_ < 0; ++attempt) {
        // A hidden name beside the target, so that the rename never crosses file systems.
        std::string leaf(1, '.');
        leaf.append(name).append(".").append(std::to_string(pick())).append(".tmp");
        const std::string candidate = (folder / leaf).string();
        errno = 0;
        // O_EXCL makes the open fail when the name is taken, so another file is never overwritten;
        // only that failure leads to a new random name.
        fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            // Set only after a successful open, so `discard` cannot remove a file that this object
            // did not create.
            temp_ = candidate;
        } else if (errno != EEXIST) {
            failFromErrno(messages::cannotCreateFile);
            return;
        }
    }
    if (fd_ < 0) {
        fail(messages::cannotCreateTemporaryFile());
        return;
    }
    // The mode given to open is reduced by the umask, so the old permissions are set explicitly.
    // The mask drops the file type bits.
    if (replacing) ::fchmod(fd_, old.st_mode & 07777);
}

void OutputFile::openForAppend() {
    errno = 0;
    // Must be asked before the open, which creates a missing file and would hide the difference.
    createdTarget_ = ::access(target_.c_str(), F_OK) != 0;
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        failFromErrno(messages::cannotOpenForWriting);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        failFromErrno(messages::cannotOpenForWriting);
        return;
    }
    appendFrom_ = static_cast<long long>(st.st_size);
}

OutputFile::~OutputFile() {
    if (!finished_) discard();
}

void OutputFile::flush() {
    if (fd_ >= 0 && !failed() && !pending_.empty()) {
        errno = 0;
        if (!writeAll(fd_, pending_.data(), pending_.size())) failFromErrno(messages::writeFailed);
    }
    // Cleared after a failure as well, so a writer that carries on does not fill the memory.
    pending_.clear();
}

void OutputFile::fail(std::string problem) {
    if (!failed()) problem_ = std::move(problem);
}

// The fallback is passed as a function, so its text is built only when errno gives no reason.
void OutputFile::failFromErrno(std::string (*fallback)()) {
    const int error = errno; // read before any text is built
    fail(error != 0 ? std::generic_category().message(error) : fallback());
}

// Can be called again: the first call leaves `fd_` at −1 and `temp_` empty, so a second one does
// nothing.
void OutputFile::discard() {
    if (fd_ >= 0) {
        // A failed append is cut back to the bytes the file had.
        if (mode_ == Mode::Append && !createdTarget_ &&
            ::ftruncate(fd_, static_cast<off_t>(appendFrom_)) != 0) {
            // Nothing more can be done for the old bytes; the failure is already reported.
        }
        ::close(fd_);
        fd_ = -1;
        if (mode_ == Mode::Append && createdTarget_) ::unlink(target_.c_str());
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

// Needs an open descriptor and an empty buffer. The sync comes before the rename, so that the
// target's name does not pass to contents that may not have reached the disk.
void OutputFile::commit() {
    errno = 0;
    // EINVAL and EROFS mean that the file does not support syncing, not that data was lost.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
        failFromErrno(messages::writeFailed);
        return;
    }
    const int fd = fd_;
    // Given up before the close, whatever its result: the number may be reused at once, and
    // `discard` must not close it again.
    fd_ = -1;
    errno = 0;
    if (::close(fd) != 0) {
        failFromErrno(messages::closeFailed);
        return;
    }
    if (temp_.empty()) return;
    errno = 0;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        failFromErrno(messages::cannotReplaceFile);
        return;
    }
    temp_.clear();
}

WriteResult OutputFile::finish() {
    if (!finished_) {
        flush();
        if (!failed()) commit();
        if (failed()) discard();
        // Set on failure too, so that later calls and the destructor leave the files alone.
        finished_ = true;
        pending_.clear();
        pending_.shrink_to_fit();
    }
    if (failed()) return WriteResult::failure(path_, problem_);
    return WriteResult::success();
}

} // namespace vek
