/*
 * Checks how adaptive slicing picks a thickness for each layer from the slope of the surface: thin
 * where it is near horizontal, thick where it is steep. Some tests slice a whole solid through
 * Slicer, while others call the steps beneath it directly, such as choosing one layer, planning a
 * stack or pairing thin layers. The rest cover process kinds with other candidates or none, and
 * heights that are refused. Thicknesses are mostly compared exactly, because a layer takes a
 * candidate's value unchanged.
 */
#include "model/SlicerAdaptive.hpp"

#include "model/Slicer.hpp"
#include "model/SlicerTestMeshes.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vek {
namespace {

using test::addBox;
using test::addFacet;
using test::addPrism;
using test::addSphere;
using test::updateBox;

// The thin value is exactly half the thick one, so two thin layers fill the height of one thick
// layer.
constexpr float THICK = 0.3048f;
constexpr float THIN = 0.1524f;

std::vector<float> thicknesses(const Solid& solid) {
    std::vector<float> t;
    for (const Layer& layer : solid.layers)
        t.push_back(layer.params.layerThickness());
    return t;
}

// The box is brought up to date from the facets before slicing. Messages go to a local reporter
// and are lost, so a test that needs them has to call Slicer itself.
SliceOutcome sliceAdaptive(Solid& solid, ProcessKind kind = ProcessKind::Fdm) {
    updateBox(solid);
    test::RecordingReporter reporter;
    return Slicer(kind, reporter).sliceAdaptive(solid);
}

// Points run counter-clockwise from angle 0 and the first is not repeated at the end, so a caller
// closes the outline by wrapping the index.
std::vector<std::pair<float, float>> polygon(int n, float cx, float cy, float r) {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < n; ++i) {
        const float t = 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
        p.emplace_back(cx + r * std::cos(t), cy + r * std::sin(t));
    }
    return p;
}

TEST(SlicerAdaptiveTest, SphereIsThinNearThePolesAndThickRoundTheEquator) {
    Solid solid;
    addSphere(solid, {10, 10, 10}, 10, 48, 48);
    ASSERT_EQ(sliceAdaptive(solid), SliceOutcome::Done);
    // Keeps the loop below from passing on an empty or nearly empty stack.
    ASSERT_GT(solid.layers.count(), 20);
    for (const Layer& layer : solid.layers) {
        const float t = layer.params.layerThickness();
        // The surface is flatter than 45° within 10·(1 − cos 45°) of either pole.
        if (layer.z < 2.5f || layer.z > 17.5f) {
            EXPECT_EQ(t, THIN) << layer.z;
        }
        // The slope limit falls at 10·(1 − 0.7071) = 2.93 from a pole. Heights between 2.5 and 4,
        // and likewise near the top, are left unchecked because the faceted sphere and the layer's
        // own depth blur the change.
        if (layer.z > 4.0f && layer.z < 16.0f) {
            EXPECT_EQ(t, THICK) << layer.z;
        }
        EXPECT_FALSE(layer.contours.empty()) << layer.z;
    }
    // A layer's z is its top, so the first one, starting at 0, lies at its own thickness.
    EXPECT_EQ(solid.layers.front()->z, THIN);
}

TEST(SlicerAdaptiveTest, UprightCylinderIsThickButWhereItsTopWouldFallInsideALayer) {
    Solid solid;
    addPrism(solid, {polygon(32, 10, 10, 5), {0, 10}});
    ASSERT_EQ(sliceAdaptive(solid), SliceOutcome::Done);
    const std::vector<float> t = thicknesses(solid);
    // 32 thick layers and one thin one reach 9.7536 + 0.1524 = 9.906. A further thin layer would
    // end at 10.0584, above the solid, so the last 0.094 mm gets no layer.
    ASSERT_EQ(t.size(), 33u);
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        EXPECT_EQ(t[i], THICK) << i;
    // 32 thick layers end at 9.7536; another would hold the top face at 10.
    EXPECT_EQ(t.back(), THIN);
    EXPECT_NEAR(solid.layers.back()->z, 9.906f, 1e-4f);
    int number = 0;
    for (const Layer& layer : solid.layers) {
        EXPECT_EQ(layer.layerNumber, ++number);
        EXPECT_EQ(layer.params.layerNumber(), number);
        // A quarter turn in radians.
        EXPECT_EQ(layer.params.angleIncrement(), 1.5707964f);
    }
}

TEST(SlicerAdaptiveTest, FaceInsideEveryCandidateFallsBackToTheThickOne) {
    Solid solid;
    addBox(solid, {0, 0, 0}, {20, 20, 5});
    addBox(solid, {5, 5, 5}, {15, 15, 10});
    const AdaptiveSurface surface(solid.facets);
    LayerParams params;
    // From 4.85 the thick candidate ends at 5.1548 and the thin one at 5.0024, so both contain the
    // ledge at 5 and neither can avoid it.
    const AdaptiveStep step = nextAdaptiveLayer(surface, candidateThicknesses(ProcessKind::Fdm),
                                                4.85f, ADAPTIVE_LIMIT_ANGLE, params);
    EXPECT_EQ(step.thickness, THICK);
    EXPECT_EQ(step.top, 4.85f + THICK);
    // Below the face the walls are vertical: a surface angle of 0 (the last candidate tried).
    EXPECT_NEAR(params.surfaceAngle(), 0.0f, 1e-6f);
}

TEST(SlicerAdaptiveTest, FlatSurfaceTakesTheThinCandidate) {
    Solid solid;
    // A shallow cone: its side is 11° from horizontal.
    const std::vector<std::pair<float, float>> base = polygon(24, 0, 0, 10);
    for (std::size_t i = 0; i < base.size(); ++i) {
        const auto [x0, y0] = base[i];
        const auto [x1, y1] = base[(i + 1) % base.size()];
        addFacet(solid, {x0, y0, 0}, {x1, y1, 0}, {0, 0, 2});
        // The base triangle takes the two rim points in reverse order so that it faces down.
        addFacet(solid, {x1, y1, 0}, {x0, y0, 0}, {0, 0, 0});
    }
    const AdaptiveSurface surface(solid.facets);
    LayerParams params;
    const AdaptiveStep step = nextAdaptiveLayer(surface, candidateThicknesses(ProcessKind::Fdm),
                                                1.0f, ADAPTIVE_LIMIT_ANGLE, params);
    EXPECT_EQ(step.thickness, THIN);
    EXPECT_EQ(step.top, 1.0f + THIN);
    // The angle is measured from vertical: the side rises 2 over 10, about 11.3°, which leaves
    // 78.7° or 1.37 rad.
    EXPECT_GT(params.surfaceAngle(), 1.3f); // 90° − 11°
}

TEST(SlicerAdaptiveTest, LayerExactlyAtTheTopIsKeptAndNoneAboveIsMade) {
    Solid solid;
    addBox(solid, {0, 0, 0}, {10, 10, 100});
    float top = 0;
    // Adding step by step repeats the planner's float rounding; 10 * THICK could differ in the
    // last bit and break the exact comparison below.
    for (int i = 0; i < 10; ++i)
        top = top + THICK;
    LayerParams params;
    planAdaptiveLayers(solid.layers, solid.facets, params, top, ADAPTIVE_LIMIT_ANGLE,
                       ProcessKind::Fdm);
    ASSERT_EQ(solid.layers.count(), 10);
    EXPECT_EQ(solid.layers.back()->z, top);
    EXPECT_EQ(params.layerThickness(), THICK);
    // One float step lower, the tenth layer no longer fits. It is dropped, not replaced by a thin
    // one, though 2.7432 + 0.1524 would fit. The count of 9 also shows that planning again
    // replaces the old stack instead of adding to it.
    planAdaptiveLayers(solid.layers, solid.facets, params, std::nextafter(top, 0.0f),
                       ADAPTIVE_LIMIT_ANGLE, ProcessKind::Fdm);
    EXPECT_EQ(solid.layers.count(), 9);
}

TEST(SlicerAdaptiveTest, SlsLayersAreAllOfItsOneThickness) {
    for (const ProcessKind kind : {ProcessKind::SlsWinMark, ProcessKind::SlsHpgl}) {
        Solid solid;
        addSphere(solid, {5, 5, 5}, 5, 24, 24);
        ASSERT_EQ(sliceAdaptive(solid, kind), SliceOutcome::Done);
        EXPECT_GT(solid.layers.count(), 20);
        for (const Layer& layer : solid.layers) {
            // With a single thickness to choose from, the sphere's slope has no effect, unlike in
            // the first test.
            EXPECT_EQ(layer.params.layerThickness(), 0.3f);
            EXPECT_EQ(layer.params.angleIncrement(), 0.0f);
        }
    }
}

TEST(SlicerAdaptiveTest, BioextruderUsesItsOwnCandidates) {
    Solid solid;
    addSphere(solid, {5, 5, 5}, 5, 24, 24);
    ASSERT_EQ(sliceAdaptive(solid, ProcessKind::Bioextruder), SliceOutcome::Done);
    for (const Layer& layer : solid.layers) {
        const float t = layer.params.layerThickness();
        EXPECT_TRUE(t == 0.254f || t == 0.178f) << t;
    }
}

TEST(SlicerAdaptiveTest, KindsWithoutCandidatesAreRefusedAndKeepTheirLayers) {
    for (const ProcessKind kind : {ProcessKind::FabAtHome, ProcessKind::Kavon}) {
        EXPECT_FALSE(hasAdaptiveCandidates(kind));
        Solid solid;
        addBox(solid, {0, 0, 0}, {10, 10, 10});
        // This layer stands for an earlier result: it must survive, so the refusal has to come
        // before the stack is cleared.
        solid.layers.append(new Layer());
        updateBox(solid);
        test::RecordingReporter reporter;
        EXPECT_EQ(Slicer(kind, reporter).sliceAdaptive(solid), SliceOutcome::Refused);
        ASSERT_EQ(reporter.entries.size(), 1u);
        EXPECT_EQ(reporter.entries[0].message.text, messages::noAdaptiveThicknesses(kind).text);
        EXPECT_EQ(solid.layers.count(), 1);
    }
}

TEST(SlicerAdaptiveTest, HeightsNoPlanCanClimbAreRefused) {
    // A returned value means refusal. At 1e30 adding a thickness leaves the float unchanged, so a
    // climb would never end, and NaN fails every ordered comparison. Near 2e6 neighbouring floats
    // are 0.125 apart, too coarse to add 0.1524 as it is.
    EXPECT_TRUE(checkAdaptivePlan(ProcessKind::Fdm, 1e30f).has_value());
    EXPECT_TRUE(checkAdaptivePlan(ProcessKind::Fdm, std::nanf("")).has_value());
    EXPECT_TRUE(checkAdaptivePlan(ProcessKind::Fdm, 2e6f).has_value());
    EXPECT_FALSE(checkAdaptivePlan(ProcessKind::Fdm, 300.0f).has_value());
}

TEST(SlicerAdaptiveTest, SurfaceNormalComesFromTheWindingWhenNoneIsStored) {
    Facet flat;
    flat.v[0].set(0, 0, 1);
    flat.v[1].set(1, 0, 1);
    flat.v[2].set(0, 1, 1);
    // The corners turn counter-clockwise seen from above, so the winding gives a normal pointing
    // up.
    EXPECT_EQ(surfaceNormal(flat).z, 1.0f);
    flat.normal.set(0, 0, -2.5f); // stored, not of unit length
    // The stored normal wins even though it contradicts the winding, and is scaled to unit length
    // first.
    EXPECT_EQ(surfaceNormal(flat).z, -1.0f);
    Solid solid;
    solid.facets.push_back(flat);
    EXPECT_EQ(flatHeights(solid.facets), std::vector<float>{1.0f});
    EXPECT_EQ(surfaceMeasure(solid.facets, 1.0f), -1.0f);
    // No flat facet lies at 1.5, so the measure there is zero.
    EXPECT_EQ(surfaceMeasure(solid.facets, 1.5f), 0.0f);
}

TEST(SlicerAdaptiveTest, ThinLayersArePairedWithAlternatingRotation) {
    const std::vector<float> t = {THIN, THIN, THICK, THIN, THICK, THIN, THIN, THIN};
    Solid solid;
    for (float thickness : t) {
        auto* layer = new Layer();
        layer->params.setLayerThickness(thickness);
        layer->params.setThickRasterRotate90(true);
        solid.layers.append(layer);
    }
    pairThinLayers(solid);
    std::vector<bool> rotate;
    for (const Layer& layer : solid.layers)
        rotate.push_back(layer.params.thickRasterRotate90());
    // Neighbouring thin layers pair from the bottom up, and both lose the flag: here layers 1 and
    // 2, then 6 and 7. Layer 4 has no thin neighbour and layer 8 is left over from a run of three,
    // so they keep it, as the thick layers do.
    EXPECT_EQ(rotate, (std::vector<bool>{false, false, true, true, true, false, false, true}));
}

TEST(SlicerAdaptiveTest, PairsAreFlaggedOnlyWithEairAndRotationOn) {
    for (const bool eair : {false, true}) {
        Solid solid;
        addSphere(solid, {10, 10, 10}, 10, 32, 32);
        solid.eairEnabled = eair;
        ASSERT_EQ(sliceAdaptive(solid), SliceOutcome::Done);
        int off = 0;
        for (const Layer& layer : solid.layers)
            off += layer.params.thickRasterRotate90() ? 0 : 1;
        // The thin layers near the sphere's poles supply pairs. With eairEnabled false the count
        // must be zero, so each layer still has its rotation flag on.
        EXPECT_EQ(off > 0, eair);
    }
}

} // namespace
} // namespace vek
