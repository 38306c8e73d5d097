/*
 * Turns an output name into the message that refuses it, or nothing when no check objects; an
 * empty name gets its own wording.
 */
#include "cli/OutputOption.hpp"

#include "base/Messages.hpp"
#include "cli/CliMessages.hpp"
#include "output/OutputFile.hpp"

#include <filesystem>

namespace vek::cli {

std::optional<std::string> outputOptionProblem(const std::string& given, const std::string& path,
                                               const std::string& model) {
    if (given.empty()) return texts::outputProblem(outputPathProblem(given));
    if (const std::string problem = outputPathProblem(given); !problem.empty())
        return texts::outputProblem(given, problem);
    if (const std::string problem = outputPathProblem(path); !problem.empty())
        return texts::outputProblem(path, problem);
    // Compares the files themselves, not their spelling, so "./a.stl" matches "a.stl"; a missing
    // file sets ec and passes.
    std::error_code ec;
    if (std::filesystem::equivalent(path, model, ec) && !ec)
        return messages::outputIsModel(path).text;
    return std::nullopt;
}

} // namespace vek::cli
