#include "base/LayerParams.hpp"

#include "base/Constants.hpp"

#include <cmath>

namespace vek {

namespace {

// Beyond this magnitude the turn-by-turn loop would take too long (and beyond about 1e8
// a single-precision subtraction of 2π changes nothing at all); such angles are first
// reduced in double precision. Below it the loop runs as written.
constexpr float LOOP_LIMIT = 1.0e5f;

} // namespace

float normaliseAngleValue(float x) {
    if (!std::isfinite(x)) return 0.0f;
    if (std::fabs(x) > LOOP_LIMIT) {
        x = static_cast<float>(std::fmod(static_cast<double>(x), static_cast<double>(TWO_PI)));
        if (x < 0) x += TWO_PI;
        if (x >= TWO_PI_LIMIT || x < 0) x = 0.0f;
        return x;
    }
    while (x >= TWO_PI_LIMIT || x < 0) {
        if (x >= TWO_PI_LIMIT)
            x -= TWO_PI;
        else
            x += TWO_PI;
    }
    return x;
}

void LayerParams::setBaseAngle(float radians) {
    baseAngle_ = normaliseAngleValue(radians);
    const auto wholeDegrees = static_cast<long>(baseAngle_ * 180.0f / PI);
    if (wholeDegrees % 90 == 0) baseAngle_ += AXIS_NUDGE;
    updateLayerAngle();
}

void LayerParams::setAngleIncrement(float radians) {
    angleIncrement_ = radians;
    updateLayerAngle();
}

void LayerParams::setLayerNumber(std::int32_t n) {
    layerNumber_ = n;
    updateLayerAngle();
}

void LayerParams::setAlternateDirection(bool on) {
    alternateDirection_ = on;
    angleIncrement_ = on ? PI : 0.0f;
    updateLayerAngle();
}

void LayerParams::updateLayerAngle() {
    layerAngle_ =
        normaliseAngleValue(static_cast<float>(layerNumber_ - 1) * angleIncrement_ + baseAngle_);
}

} // namespace vek
