/*
 * Pins how the base angle, angle increment and layer number combine into the direction of one
 * layer. Base angles are wrapped into one turn and then nudged off the axes, and the layer angle
 * is worked out from the stored base, the increment and the number. Exact comparisons guard the
 * stored values, while results that went through more float arithmetic are compared in degrees
 * with a tolerance.
 */
#include "base/LayerParams.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vek {
namespace {

constexpr float kDeg = 3.1415927f / 180.0f;

TEST(LayerParams, BaseAngleNudgedOffAxes) {
    LayerParams p;
    p.setBaseAngle(0);
    EXPECT_EQ(p.baseAngle(), 1.7453292e-6f);
    p.setBaseAngle(45 * kDeg);
    EXPECT_EQ(p.baseAngle(), 45 * kDeg);
}

// Angles whose whole degrees (truncated) are a multiple of 90 get 0.0001°; the others are
// stored as normalised.
TEST(LayerParams, SetBaseAngleNudgesWholeMultiplesOfNinetyDegrees) {
    struct Case {
        const char* what;
        float set;
        float stored;
    };
    // Each expected value repeats the float operations in the order wrap, then nudge, because the
    // comparison is exact. So -90° is first lifted to 270° and then nudged, while 89.99° truncates
    // to 89 and stays as it is.
    const std::vector<Case> cases = {
        {"0°", 0, AXIS_NUDGE},
        {"90.5° truncates to 90", 90.5f * kDeg, 90.5f * kDeg + AXIS_NUDGE},
        {"180.99°", 180.99f * kDeg, 180.99f * kDeg + AXIS_NUDGE},
        {"45° exactly", 45 * kDeg, 45 * kDeg},
        {"89.99°", 89.99f * kDeg, 89.99f * kDeg},
        {"359.9°", 359.9f * kDeg, 359.9f * kDeg},
        {"-90° becomes 270.0001°", -90 * kDeg, (-90 * kDeg + TWO_PI) + AXIS_NUDGE},
        {"a whole turn", TWO_PI, AXIS_NUDGE},
        {"30° less a turn", 30 * kDeg - TWO_PI, (30 * kDeg - TWO_PI) + TWO_PI},
    };
    for (const Case& c : cases) {
        LayerParams p;
        p.setBaseAngle(c.set);
        EXPECT_EQ(p.baseAngle(), c.stored) << c.what;
        EXPECT_EQ(p.layerAngle(), p.baseAngle()) << c.what << " (layer number 0, increment 0)";
    }
    LayerParams p;
    p.setBaseAngle(-90 * kDeg);
    EXPECT_NEAR(p.baseAngle() / kDeg, 270.0001, 1e-4);
}

TEST(LayerParams, NormaliseEndsForEveryInput) {
    EXPECT_EQ(normaliseAngleValue(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(normaliseAngleValue(std::numeric_limits<float>::infinity()), 0.0f);
    // At 1e9 neighbouring floats lie 64 apart, so taking off one turn at a time would never change
    // the value. At the other end, -1e-30f plus a turn rounds to the full turn itself, which the
    // range excludes.
    for (float x : {1e9f, -1e9f, 3e38f, -123456.7f, -1e-30f}) {
        const float n = normaliseAngleValue(x);
        EXPECT_GE(n, 0.0f) << x;
        EXPECT_LT(n, TWO_PI) << x;
    }
}

TEST(LayerParams, AlternateDirectionOverwritesTheIncrement) {
    LayerParams p;
    p.setAngleIncrement(90 * kDeg);
    p.setAlternateDirection(false);
    EXPECT_EQ(p.angleIncrement(), 0.0f);
    p.setAlternateDirection(true);
    EXPECT_EQ(p.angleIncrement(), 3.1415927f);
    EXPECT_TRUE(p.alternateDirection());
    p.setAngleIncrement(1.25f);
    EXPECT_EQ(p.angleIncrement(), 1.25f);
}

TEST(LayerParams, LayerAngleFollowsNumberIncrementAndBase) {
    struct Case {
        int layer;
        float increment;
        float degrees;
    };
    // The angle is base + (layer - 1) × increment, wrapped into one turn. Layer 5 gives 45 + 4 ×
    // 90 = 405, so 45; layer 0 gives 45 - 90 = -45, so 315.
    const std::vector<Case> cases = {
        {1, 90 * kDeg, 45},  {2, 90 * kDeg, 135},  {3, 90 * kDeg, 225}, {5, 90 * kDeg, 45},
        {0, 90 * kDeg, 315}, {4, 3.1415927f, 225}, {7, 0, 45},
    };
    for (const Case& c : cases) {
        LayerParams p;
        p.setBaseAngle(45 * kDeg);
        p.setAngleIncrement(c.increment);
        p.setLayerNumber(c.layer);
        EXPECT_NEAR(p.layerAngle() / kDeg, c.degrees, 1e-3) << "layer " << c.layer;
        EXPECT_GE(p.layerAngle(), 0.0f);
        EXPECT_LT(p.layerAngle(), TWO_PI);
    }
    // The same invariant holds whatever setter comes last.
    LayerParams p;
    p.setLayerNumber(3);
    p.setAngleIncrement(90 * kDeg);
    p.setBaseAngle(45 * kDeg);
    EXPECT_NEAR(p.layerAngle() / kDeg, 225, 1e-3);
    // Switching alternation off zeroes the increment, so layer 3 falls back from 45 + 2 × 90 = 225
    // to the bare base angle.
    p.setAlternateDirection(false);
    EXPECT_NEAR(p.layerAngle() / kDeg, 45, 1e-3);
}

TEST(LayerParams, ConstructionDefaults) {
    const LayerParams p;
    EXPECT_EQ(p.rasterWidth(), 0.0f);
    EXPECT_FALSE(p.continuousRaster());
    EXPECT_TRUE(p.makeContour());
    EXPECT_EQ(p.layerThickness(), 0.0f);
    // A fresh object holds a plain zero; the nudge comes only with setBaseAngle, even when it is
    // given 0.
    EXPECT_EQ(p.baseAngle(), 0.0f);
    EXPECT_EQ(p.layerNumber(), 0);
    // This is 2.5° in radians.
    EXPECT_EQ(p.arcAdjustAngle(), 0.04363323f);
    EXPECT_TRUE(p.zigzag());
    EXPECT_FALSE(p.alternateDirection());
    EXPECT_FALSE(p.thickRegionContour());
    EXPECT_TRUE(p.thickRasterRotate90());
    EXPECT_EQ(p.dwellTime(), 0);
}

} // namespace
} // namespace vek
