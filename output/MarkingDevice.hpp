#pragma once

#include "output/MarkingDrawing.hpp"

#include <cstdint>
#include <string>
#include <utility>

namespace vek {

// The error codes of a marking head, as the marking control reports them after a failed
// mark; 0 is a mark done.
enum MarkingErrorCode : std::int32_t {
    MARK_DONE = 0,
    MARK_NO_RESPONSE_FROM_HEAD = 1,
    MARK_INVALID_DRAWING = 9,
};

// What the marking control marks through.
class MarkingDevice {
  public:
    virtual ~MarkingDevice() = default;
    // Marks the drawing: MARK_DONE, or the head's error code. Never reports a mark that
    // did not happen as done.
    virtual std::int32_t mark(const MarkingDrawing& drawing) = 0;
    // Why the last mark failed beyond its code (the job file and the problem); empty when
    // the code says all.
    virtual std::string problem() const { return {}; }
};

// The device of this system: each mark writes the drawing as a marking job file (the
// marking file's format) for the marking station, replacing the one before. Without a
// file configured no head can answer, and every mark fails with
// MARK_NO_RESPONSE_FROM_HEAD; a job file that cannot be written fails the same way, with
// the problem kept.
class MarkingJobFile final : public MarkingDevice {
  public:
    // `path` empty: no device configured.
    explicit MarkingJobFile(std::string path) : path_(std::move(path)) {}

    std::int32_t mark(const MarkingDrawing& drawing) override;
    std::string problem() const override { return problem_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string problem_;
};

// The environment variable that names the marking job file of the desktop program.
inline constexpr const char* MARKING_JOB_VARIABLE = "VEK_MARKING_JOB";
// Its value; empty when it is not set (no marking device).
std::string markingJobPath();

} // namespace vek
