/*
 * Pins the parameter values each process kind starts with. Three routes are checked:
 * applyKindDefaults writing into an existing record, recordDefaults returning a new one, and
 * sliceAngleIncrement giving the angle step alone. The first two share expectDefaults, which
 * compares a record with one row of expected values. The routes differ for some kinds, so a value
 * changed in one table does not imply the same change in the others.
 */
#include "base/KindDefaults.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vek {
namespace {

// Radians in one degree, so dividing an angle by it gives degrees: 0.7853982 / kDeg is about 45.
constexpr float kDeg = 3.1415927f / 180.0f;

// One column of the default table of a kind.
struct Defaults {
    // Rows fill these by position, so swapping two floats in a row still compiles and only changes
    // what is compared. The increment is in radians.
    float thickness, contourWidth, rasterWidth, increment;
    bool continuous, zigzag;
    int scan, positioning, dwell;
};

// Floats are compared exactly, so a default must be stored as the very float written here. The
// base angle of 45 degrees and the alternate direction being off are fixed in the body, since
// every row shares them.
void expectDefaults(const LayerParams& p, const Defaults& d, const char* what) {
    EXPECT_EQ(p.layerThickness(), d.thickness) << what;
    EXPECT_EQ(p.contourWidth(), d.contourWidth) << what;
    EXPECT_EQ(p.rasterWidth(), d.rasterWidth) << what;
    EXPECT_EQ(p.baseAngle(), 0.7853982f) << what;
    EXPECT_EQ(p.angleIncrement(), d.increment) << what;
    EXPECT_EQ(p.continuousRaster(), d.continuous) << what;
    EXPECT_EQ(p.zigzag(), d.zigzag) << what;
    EXPECT_FALSE(p.alternateDirection()) << what;
    EXPECT_EQ(p.scanSpeed(), d.scan) << what;
    EXPECT_EQ(p.positioningSpeed(), d.positioning) << what;
    EXPECT_EQ(p.dwellTime(), d.dwell) << what;
}

// The owner matters only for the angle increment: Fdm, Fab@Home and Kavon expect a quarter turn
// for a layer and 0 for a solid, while the other kinds expect the same for both.
TEST(KindDefaults, SelectingAKindWritesItsTableIntoSolidAndLayerRecords) {
    struct Case {
        const char* what;
        ProcessKind kind;
        ParamsOwner owner;
        Defaults want;
    };
    const float quarter = 1.5707964f;
    const std::vector<Case> cases = {
        {"FDM layer",
         ProcessKind::Fdm,
         ParamsOwner::Layer,
         {0.254f, 0.508f, 0.508f, quarter, true, false, 0, 0, 0}},
        {"FDM solid",
         ProcessKind::Fdm,
         ParamsOwner::Solid,
         {0.254f, 0.508f, 0.508f, 0, true, false, 0, 0, 0}},
        {"Fab@Home layer",
         ProcessKind::FabAtHome,
         ParamsOwner::Layer,
         {0.254f, 0.508f, 0.508f, quarter, true, false, 0, 0, 0}},
        {"Fab@Home solid",
         ProcessKind::FabAtHome,
         ParamsOwner::Solid,
         {0.254f, 0.508f, 0.508f, 0, true, false, 0, 0, 0}},
        {"KAVON layer",
         ProcessKind::Kavon,
         ParamsOwner::Layer,
         {0.254f, 0.508f, 0.508f, quarter, true, false, 0, 0, 0}},
        {"KAVON solid",
         ProcessKind::Kavon,
         ParamsOwner::Solid,
         {0.254f, 0.508f, 0.508f, 0, true, false, 0, 0, 0}},
        {"Bioextruder layer",
         ProcessKind::Bioextruder,
         ParamsOwner::Layer,
         {0.254f, 0.508f, 0.508f, quarter, true, false, 5, 10, 100}},
        {"Bioextruder solid",
         ProcessKind::Bioextruder,
         ParamsOwner::Solid,
         {0.254f, 0.508f, 0.508f, quarter, true, false, 5, 10, 100}},
        {"SLS WinMark layer",
         ProcessKind::SlsWinMark,
         ParamsOwner::Layer,
         {0.254f, 0.3f, 0.3f, 0, false, true, 0, 0, 0}},
        {"SLS WinMark solid",
         ProcessKind::SlsWinMark,
         ParamsOwner::Solid,
         {0.254f, 0.3f, 0.3f, 0, false, true, 0, 0, 0}},
        {"SLS HPGL layer",
         ProcessKind::SlsHpgl,
         ParamsOwner::Layer,
         {0.254f, 0.3f, 0.3f, 0, false, true, 0, 0, 0}},
        {"SLS HPGL solid",
         ProcessKind::SlsHpgl,
         ParamsOwner::Solid,
         {0.254f, 0.3f, 0.3f, 0, false, true, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Start from a record that differs everywhere; fields outside the table stay.
        LayerParams p;
        p.setLayerNumber(3);
        p.setRasterGap(0.1f);
        p.setMakeContour(false);
        p.setArcAdjustAngle(0.5f);
        // No row wants a scan speed of 30 (they want 0 or 5), and zigzag starts as the opposite of
        // the wanted value, so a default that is not written shows up as a failure.
        p.setScanSpeed(30);
        p.setAlternateDirection(true);
        p.setZigzag(!c.want.zigzag);
        applyKindDefaults(p, c.kind, c.owner);
        expectDefaults(p, c.want, c.what);
        EXPECT_EQ(p.layerNumber(), 3) << c.what;
        EXPECT_EQ(p.rasterGap(), 0.1f) << c.what;
        EXPECT_FALSE(p.makeContour()) << c.what;
        EXPECT_EQ(p.arcAdjustAngle(), 0.5f) << c.what;
    }
}

// Each layer after the first adds one increment to the base angle: layer 3 of Fdm comes to 45 + 2
// * 90 = 225 degrees, not folded back to 45.
TEST(KindDefaults, DepositionLayersAlternateAndSlsLayersKeepTheirAngle) {
    struct Case {
        ProcessKind kind;
        int layer;
        float degrees;
    };
    const std::vector<Case> cases = {
        {ProcessKind::Fdm, 1, 45},        {ProcessKind::Fdm, 2, 135},
        {ProcessKind::Fdm, 3, 225},       {ProcessKind::Bioextruder, 2, 135},
        {ProcessKind::SlsWinMark, 3, 45}, {ProcessKind::SlsHpgl, 2, 45},
    };
    for (const Case& c : cases) {
        LayerParams p;
        applyKindDefaults(p, c.kind, ParamsOwner::Layer);
        p.setLayerNumber(c.layer);
        // The conversion to degrees rounds, hence a tolerance instead of an exact comparison.
        EXPECT_NEAR(p.layerAngle() / kDeg, c.degrees, 1e-3)
            << kindName(c.kind) << " layer " << c.layer;
    }
}

// The increments match the solid rows of the first test, but the Bioextruder expects zigzag on
// here and off there.
TEST(KindDefaults, RecordsBeyondTheStoredOnesGetTheKindsFileDefaults) {
    struct Case {
        ProcessKind kind;
        Defaults want;
    };
    const float quarter = 1.5707964f;
    const Defaults fdm{0.254f, 0.508f, 0.508f, 0, true, false, 0, 0, 0};
    const std::vector<Case> cases = {
        {ProcessKind::Fdm, fdm},
        {ProcessKind::Bioextruder, {0.254f, 0.508f, 0.508f, quarter, true, true, 5, 10, 100}},
        {ProcessKind::SlsWinMark, {0.254f, 0.3f, 0.3f, 0, false, true, 0, 0, 0}},
        {ProcessKind::SlsHpgl, {0.254f, 0.3f, 0.3f, 0, false, true, 0, 0, 0}},
        // No values of their own: the FDM ones, so that slicing always advances.
        {ProcessKind::FabAtHome, fdm},
        {ProcessKind::Kavon, fdm},
    };
    for (const Case& c : cases) {
        const LayerParams p = recordDefaults(c.kind);
        const std::string name(kindName(c.kind));
        expectDefaults(p, c.want, name.c_str());
        EXPECT_GT(p.layerThickness(), 0.0f) << name;
        EXPECT_EQ(p.layerNumber(), 0) << name;
    }
}

// Fab@Home expects 0 here although its layer row in the first test expects a quarter turn.
TEST(KindDefaults, SliceIncrementIsAQuarterTurnForDepositionKinds) {
    const std::vector<std::pair<ProcessKind, float>> cases = {
        {ProcessKind::Fdm, 1.5707964f},   {ProcessKind::Bioextruder, 1.5707964f},
        {ProcessKind::Kavon, 1.5707964f}, {ProcessKind::SlsWinMark, 0.0f},
        {ProcessKind::SlsHpgl, 0.0f},     {ProcessKind::FabAtHome, 0.0f},
    };
    for (const auto& [kind, increment] : cases)
        EXPECT_EQ(sliceAngleIncrement(kind), increment) << kindName(kind);
}

} // namespace
} // namespace vek
