#pragma once

#include "output/WriteResult.hpp"

#include <cstdio>
#include <string>
#include <string_view>

namespace vek {

// The file under a machine writer: text is gathered in memory and written in large
// blocks. The first failure (open, write or close) is remembered; from then on nothing
// more is written and `finish` reports that failure once.
class OutputFile {
  public:
    enum class Mode {
        Truncate, // create or truncate, then write
        Append,   // create or open at the end; existing bytes stay
    };

    OutputFile(std::string path, Mode mode = Mode::Truncate);
    // Closes a file that `finish` has not closed, without reporting.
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

    // Writes what is pending, closes the file and reports the first failure. Further
    // calls return the same result.
    WriteResult finish();

  private:
    static constexpr std::size_t BLOCK_SIZE = std::size_t{1} << 20;

    void flush();
    void fail(std::string problem);

    std::string path_;
    std::FILE* file_ = nullptr;
    std::string pending_;
    std::string problem_;
};

} // namespace vek
