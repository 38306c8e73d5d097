#include "output/OutputFile.hpp"

#include <cerrno>
#include <system_error>

namespace vek {
namespace {

std::string systemProblem(int error, const char* fallback) {
    return error != 0 ? std::generic_category().message(error) : std::string(fallback);
}

} // namespace

OutputFile::OutputFile(std::string path, Mode mode) : path_(std::move(path)) {
    errno = 0;
    file_ = std::fopen(path_.c_str(), mode == Mode::Append ? "ab" : "wb");
    if (file_ == nullptr) fail(systemProblem(errno, "cannot open the file"));
    pending_.reserve(BLOCK_SIZE + BLOCK_SIZE / 4);
}

OutputFile::~OutputFile() {
    if (file_ != nullptr) std::fclose(file_);
}

void OutputFile::flush() {
    if (file_ != nullptr && !failed() && !pending_.empty()) {
        errno = 0;
        const std::size_t written = std::fwrite(pending_.data(), 1, pending_.size(), file_);
        if (written != pending_.size()) fail(systemProblem(errno, "write failed"));
    }
    pending_.clear();
}

void OutputFile::fail(std::string problem) {
    if (!failed()) problem_ = std::move(problem);
}

WriteResult OutputFile::finish() {
    flush();
    if (file_ != nullptr) {
        errno = 0;
        const bool flushed = std::fflush(file_) == 0;
        const int flushError = errno;
        errno = 0;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!flushed) fail(systemProblem(flushError, "write failed"));
        if (!closed) fail(systemProblem(errno, "closing the file failed"));
    }
    if (failed()) return WriteResult::failure(path_, problem_);
    return WriteResult::success();
}

} // namespace vek
