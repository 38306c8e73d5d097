#pragma once

#include <optional>
#include <string>

namespace vek::cli {

// Why the file named by -o cannot be written, before any work is done: no name, a folder,
// something that is not a regular file, or the model itself. `path` is the name with its
// default extension.
std::optional<std::string> outputOptionProblem(const std::string& given, const std::string& path,
                                               const std::string& model);

} // namespace vek::cli
