#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vek {

// The laser-marking control as the marking dialog drives it: one operation per member of
// the control's dispatch interface (its id in brackets), with the same arguments and
// results. Points are (x, y) float pairs in inches, y down. Results the dialog does not
// rely on are still returned, non-zero for success.
class MarkingControl {
  public:
    virtual ~MarkingControl() = default;

    // [3] Replaces the drawing by a marking file's; true when the file was opened.
    virtual bool openDrawing(const std::string& path) = 0;
    // [4] The drawing changed: show it again.
    virtual void repaint() = 0;
    // [5] Empties the drawing (a slice import starts).
    virtual void clearDrawing() = 0;
    // [7] Marks the drawing; non-zero when the mark was done.
    virtual std::int32_t mark() = 0;
    // [8] Sets a property ("resolution", …) of the polyline named `entity`.
    virtual std::int32_t setEntityProperty(const std::string& entity, const std::string& property,
                                           float value) = 0;
    // [17] The entity list changed (a polyline was added, a file opened).
    virtual void refresh() = 0;
    // [20] Turns the drawing by whole degrees.
    virtual std::int32_t rotateDrawing(std::int32_t degrees) = 0;
    // [21] Scales the drawing in x and y.
    virtual std::int32_t scaleDrawing(float factorX, float factorY) = 0;
    // [22] A whole slice was added.
    virtual std::int32_t endImport() = 0;
    // [26] Non-zero when the control can mark now.
    virtual std::int32_t ready() = 0;
    // [28] Saves the drawing as a marking file.
    virtual std::int32_t saveDrawing(const std::string& path) = 0;
    // [53] The error code of the last failed mark.
    virtual std::int32_t lastError() = 0;
    // [55] Adds one polyline of `count` points; `points` holds at least 2 × count floats.
    // `reserved` is always 0.
    virtual std::int32_t addPolyline(const std::string& name, std::int16_t count,
                                     std::span<const float> points, std::int32_t reserved,
                                     float power, float speed, std::int32_t passes) = 0;
    // Property 1, set to 0 after every mark attempt.
    virtual void setProperty1(std::int32_t value) = 0;

    // Not a dispatch member: why the last open, save or mark failed, as a detail line that
    // names the file; empty when unknown.
    virtual std::string lastProblem() const { return {}; }
};

} // namespace vek
