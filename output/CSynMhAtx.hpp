#pragma once

#include "output/MarkingControl.hpp"
#include "output/MarkingDevice.hpp"
#include "output/MarkingDrawing.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace vek {

// The marking control of this system. It keeps the drawing in memory, scales and turns it
// about the centre of its box, saves and opens it as marking files (MarkingFile.hpp) and
// marks it through a MarkingDevice. It is ready to mark when it holds a polyline.
//
// It refuses, with 0 and the drawing unchanged, a polyline it could not write back or mark
// (empty or blank name, no points, a point that is not finite, power outside 0 to 100 %,
// speed not positive, fewer than 1 pass) and a scale or turn that would carry a point
// beyond the range of single-precision numbers.
class CSynMhAtx final : public MarkingControl {
  public:
    explicit CSynMhAtx(MarkingDevice& device) : device_(device) {}

    bool openDrawing(const std::string& path) override;
    void repaint() override;
    void clearDrawing() override;
    std::int32_t mark() override;
    std::int32_t setEntityProperty(const std::string& entity, const std::string& property,
                                   float value) override;
    void refresh() override {}
    std::int32_t rotateDrawing(std::int32_t degrees) override;
    std::int32_t scaleDrawing(float factorX, float factorY) override;
    std::int32_t endImport() override { return 1; }
    std::int32_t ready() override { return drawing_.empty() ? 0 : 1; }
    std::int32_t saveDrawing(const std::string& path) override;
    std::int32_t lastError() override { return lastError_; }
    std::int32_t addPolyline(const std::string& name, std::int16_t count,
                             std::span<const float> points, std::int32_t reserved, float power,
                             float speed, std::int32_t passes) override;
    void setProperty1(std::int32_t value) override { property1_ = value; }
    std::string lastProblem() const override { return problem_; }

    const MarkingDrawing& drawing() const { return drawing_; }
    // Changes whenever the drawing is replaced (cleared or opened from a file), not when
    // it grows or is scaled or turned: a view fits itself to a new drawing only.
    std::uint64_t drawingSerial() const { return serial_; }
    // Set to the result of every mark (1 done, 0 failed) until the dialog resets it.
    std::int32_t property1() const { return property1_; }

    // Called by repaint.
    std::function<void()> onRepaint;

  private:
    MarkingDevice& device_;
    MarkingDrawing drawing_;
    std::uint64_t serial_ = 0;
    std::int32_t lastError_ = 0;
    std::int32_t property1_ = 0;
    std::string problem_;
};

} // namespace vek
