/*
 * Carries out a mark by writing the drawing as a job file, and looks up the configured path in the
 * environment.
 */
#include "output/MarkingDevice.hpp"

#include "output/MarkingFile.hpp"

#include <cstdlib>

namespace vek {

std::int32_t MarkingJobFile::mark(const MarkingDrawing& drawing) {
    // Cleared first, so the problem of an earlier mark never outlives it.
    problem_.clear();
    if (path_.empty()) return MARK_NO_RESPONSE_FROM_HEAD;
    if (drawing.empty()) return MARK_INVALID_DRAWING;
    const WriteResult written = writeMarkingFile(path_, drawing);
    if (written) return MARK_DONE;
    problem_ = written.detail;
    return MARK_NO_RESPONSE_FROM_HEAD;
}

std::string markingJobPath() {
    const char* set = std::getenv(MARKING_JOB_VARIABLE);
    return set == nullptr ? std::string() : std::string(set);
}

} // namespace vek
