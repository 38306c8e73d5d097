#pragma once

#include "output/WriteResult.hpp"

#include <string>
#include <string_view>

namespace vek {

// Every file the program writes goes through this class, so that a file is never lost or
// left half-written: the text goes to a temporary file in the target's folder, which
// replaces the target only once everything has been written, synced and closed. Until
// then the target keeps its old contents; on any failure, and when the object is
// destroyed without `finish`, the temporary file is removed.
//
// Text is gathered in memory and written in large blocks. The first failure (open, write,
// sync, close or the final rename) is remembered; from then on nothing more is written and
// `finish` reports that failure once.
class OutputFile {
  public:
    enum class Mode {
        Truncate, // the file is replaced by what is written
        Append,   // what is written goes after the existing bytes, which stay
    };

    // Refuses (through `failed` and `finish`) an empty path, a folder and anything that is
    // not a regular file. A symbolic link is followed: the file it names is replaced.
    OutputFile(std::string path, Mode mode = Mode::Truncate);
    // Discards an unfinished file: the target stays as it was.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::string& path() const { return path_; }
    bool failed() const { return !problem_.empty(); }

    // The pending text; writers append to it and call `flushIfFull` now and then.
    std::string& text() { return pending_; }
    void write(std::string_view text) {
        pending_.append(text);
        flushIfFull();
    }
    void flushIfFull() {
        if (pending_.size() >= BLOCK_SIZE) flush();
    }

    // Writes what is pending, syncs and closes the file and puts it in place; reports the
    // first failure. Further calls return the same result.
    WriteResult finish();

  private:
    static constexpr std::size_t BLOCK_SIZE = std::size_t{1} << 20;

    void openReplacement();
    void openForAppend();
    void flush();
    void fail(std::string problem);
    void failFromErrno(std::string (*fallback)());
    // Closes the descriptor and undoes what this object did to the file system.
    void discard();
    void commit();

    std::string path_;   // as the caller gave it; named in messages
    std::string target_; // the file that is replaced or appended to
    std::string temp_;   // the temporary file (replacement only)
    Mode mode_;
    int fd_ = -1;
    long long appendFrom_ = 0; // size of the target before appending
    bool createdTarget_ = false;
    bool finished_ = false;
    std::string pending_;
    std::string problem_;
};

// Why a path cannot name a file to write: empty, ending in a folder separator, an
// existing folder, or an existing non-regular file. Empty when nothing is known against it.
std::string outputPathProblem(const std::string& path);

} // namespace vek
