#pragma once

#include "base/Constants.hpp"

#include <cstdint>

namespace vek {

// Added to a base angle whose whole degrees are a multiple of 90, so that no raster line
// is ever parallel to an axis (0.0001°).
inline constexpr float AXIS_NUDGE = 1.7453292e-6f;

// Brings an angle into [0, 2π) by whole turns of 6.2831855 rad, exactly as a loop of
// single-precision additions would. A non-finite angle gives 0: callers refuse such
// angles where they enter (a file, a dialog field, an option).
float normaliseAngleValue(float x);

// The process parameters of one layer; the solid holds one default set. A plain value
// record, copied by value between the solid, the layers and the dialogs.
// Invariant: layerAngle = normalise((layerNumber - 1) * angleIncrement + baseAngle).
class LayerParams {
  public:
    float rasterWidth() const { return rasterWidth_; }
    bool continuousRaster() const { return continuousRaster_; }
    bool makeContour() const { return makeContour_; }
    float contourWidth() const { return contourWidth_; }
    float layerThickness() const { return layerThickness_; }
    float rasterGap() const { return rasterGap_; }
    float baseAngle() const { return baseAngle_; }
    float layerAngle() const { return layerAngle_; }
    float angleIncrement() const { return angleIncrement_; }
    std::int32_t layerNumber() const { return layerNumber_; }
    float arcAdjustAngle() const { return arcAdjustAngle_; }
    float surfaceAngle() const { return surfaceAngle_; }
    bool zigzag() const { return zigzag_; }
    bool alternateDirection() const { return alternateDirection_; }
    std::int32_t scanSpeed() const { return scanSpeed_; }
    std::int32_t positioningSpeed() const { return positioningSpeed_; }
    std::int32_t dwellTime() const { return dwellTime_; }
    bool thickRegionContour() const { return thickRegionContour_; }
    bool thickRasterRotate90() const { return thickRasterRotate90_; }

    void setRasterWidth(float v) { rasterWidth_ = v; }
    void setContinuousRaster(bool v) { continuousRaster_ = v; }
    void setMakeContour(bool v) { makeContour_ = v; }
    void setContourWidth(float v) { contourWidth_ = v; }
    void setLayerThickness(float v) { layerThickness_ = v; }
    void setRasterGap(float v) { rasterGap_ = v; }
    // Stores normalise(a), nudged by 0.0001° when its whole degrees are a multiple of 90.
    void setBaseAngle(float radians);
    void setAngleIncrement(float radians);
    void setLayerNumber(std::int32_t n);
    void setArcAdjustAngle(float v) { arcAdjustAngle_ = v; }
    void setSurfaceAngle(float v) { surfaceAngle_ = v; }
    void setZigzag(bool v) { zigzag_ = v; }
    // Also sets angleIncrement to π (on) or 0 (off), overwriting any earlier increment.
    void setAlternateDirection(bool on);
    void setScanSpeed(std::int32_t v) { scanSpeed_ = v; }
    void setPositioningSpeed(std::int32_t v) { positioningSpeed_ = v; }
    void setDwellTime(std::int32_t v) { dwellTime_ = v; }
    void setThickRegionContour(bool v) { thickRegionContour_ = v; }
    void setThickRasterRotate90(bool v) { thickRasterRotate90_ = v; }

    bool operator==(const LayerParams&) const = default;

  private:
    void updateLayerAngle();

    float rasterWidth_ = 0;
    bool continuousRaster_ = false;
    bool makeContour_ = true;
    float contourWidth_ = 0;
    float layerThickness_ = 0;
    float rasterGap_ = 0;
    float baseAngle_ = 0;
    float layerAngle_ = 0;
    float angleIncrement_ = 0;
    std::int32_t layerNumber_ = 0;
    float arcAdjustAngle_ = 0.04363323f; // 2.5°
    float surfaceAngle_ = 0;
    bool zigzag_ = true;
    bool alternateDirection_ = false;
    std::int32_t scanSpeed_ = 0;
    std::int32_t positioningSpeed_ = 0;
    std::int32_t dwellTime_ = 0;
    bool thickRegionContour_ = false;
    bool thickRasterRotate90_ = true;
};

} // namespace vek
