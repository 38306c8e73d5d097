#pragma once

#include "base/Messages.hpp"

#include <string>

namespace vek {

// What a machine writer reports. A failure carries the message box to show
// (messages::writeProblem(), in the language in force) and a detail line that names the
// file and the problem ("/jobs/part.sml: No such file or directory"); the caller shows
// both and must not show its success text.
struct [[nodiscard]] WriteResult {
    bool ok = true;
    Message message;
    std::string detail;

    explicit operator bool() const { return ok; }
    // The message text followed by the detail line; empty on success.
    std::string text() const { return ok ? std::string() : message.text + "\n" + detail; }

    static WriteResult success() { return {}; }
    static WriteResult failure(const std::string& path, const std::string& problem) {
        return {false, messages::writeProblem(), path + ": " + problem};
    }
};

} // namespace vek
