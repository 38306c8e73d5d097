#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace vek {

// Reads the bytes of a regular file into `out`: at most `limit` of them, from the start.
// Anything else (a folder, a device such as /dev/zero, a pipe) is refused without reading
// from it, and opening never waits for a writer. The buffer is sized by the size the file
// has when it is opened; a file that grows while it is read is cut at that size.
// Returns the problem, in the language in force and without the file name, or nothing.
// An allocation that fails throws std::bad_alloc: the caller names the file and the step.
std::optional<std::string>
readRegularFile(const std::filesystem::path& path, std::string& out,
                std::size_t limit = std::numeric_limits<std::size_t>::max());

} // namespace vek
