/*
 * Checks the build time estimate term by term, on solids whose layers carry just the data a term
 * needs. Job sets up the machine constants, runs a new estimator over its solid and keeps the
 * resulting terms, so a test can look at the total or at one part of it. The functions for time
 * text, classes and travel lengths are also called directly, without a machine.
 */
#include "output/WriterTestSupport.hpp"
#include "output/ctrlEstimadorDeTempo.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace vek {
namespace {

using test::makeLayer;
using test::makeNumberedRing;
using test::makePath;

constexpr float kDegree = 0.017453292f;

// The "FDM 2000" constants, on a solid that each test fills.
struct Job {
    // Members are built in the order of declaration, and machine is initialised with status, so
    // status has to come first.
    ProcessStatus status;
    MachineOptions machine{status};
    Solid solid;

    Job() { machine.applyMachineDefaults("FDM 2000"); }
    float estimate() {
        BuildTimeEstimator estimator(solid, machine);
        const float t = estimator.estimateBuildTime();
        // Kept in the Job because the estimator is gone once this function returns.
        terms = estimator.terms();
        return t;
    }
    BuildTimeTerms terms;
};

// A part layer with the given widths and raster angle (degrees) and no paths.
Layer* partLayer(int number, float width, float angleDegrees) {
    Layer* layer = makeLayer(number, 0.254f, width, width);
    layer->params.setBaseAngle(angleDegrees * kDegree);
    // Without an increment the base angle alone sets the layer's raster angle.
    layer->params.setAngleIncrement(0);
    return layer;
}

TEST(BuildTimeText, HoursUnpaddedMinutesAndSecondsTwoDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds are cut, not rounded: 3725.4 s is one hour, two minutes and 5.4 seconds, shown as
    // 05, and 59.99 s does not become a minute. Hours are not wrapped into days. Infinite, NaN and
    // negative times have no clock form and give dashes.
    for (const Case& c :
         {Case{3725.4f, "1:02:05"}, Case{61.66f, "0:01:01"}, Case{0, "0:00:00"},
          Case{59.99f, "0:00:59"}, Case{360000, "100:00:00"},
          Case{std::numeric_limits<float>::infinity(), "-:--:--"},
          Case{std::numeric_limits<float>::quiet_NaN(), "-:--:--"}, Case{-5, "-:--:--"}})
        EXPECT_EQ(buildTimeText(c.seconds), c.text) << c.seconds;
}

TEST(BuildTimeEstimator, NoLayersCostsTheFixedTimesOnly) {
    Job job;
    const float t = job.estimate();
    // The sum is 61.66 s. No cleaning and no per-layer time is charged without layers.
    EXPECT_FLOAT_EQ(t, 11.39f + 46.71f + 3.56f);
    EXPECT_EQ(buildTimeText(t), "0:01:01");
}

TEST(BuildTimeEstimator, FiveRaftAndTenPartLayersCountFifteenWithEightCleanings) {
    Job job;
    for (int i = 1; i <= 5; ++i)
        job.solid.supportLayers.append(makeLayer(-i, 0.254f));
    for (int i = 1; i <= 10; ++i)
        job.solid.layers.append(partLayer(i, 0.508f, 45));
    const float t = job.estimate();
    EXPECT_EQ(job.terms.layers, 15);
    // Support and part layers are counted together, and fifteen of them cost eight cleanings. In
    // the total below, the cleanings make 67.6 s and the 0.05 s per layer 0.75 s.
    EXPECT_FLOAT_EQ(job.terms.cleaning, 8 * 8.45f);
    EXPECT_FLOAT_EQ(t, 8 * 8.45f + 11.39f + 46.71f + 15 * 0.05f + 3.56f);
}

TEST(BuildTimeEstimator, ClassesOfAnglesAndWidths) {
    EXPECT_EQ(angleClass(0), 1);
    EXPECT_EQ(angleClass(45 * kDegree), 2);
    EXPECT_EQ(angleClass(135 * kDegree), 3);
    EXPECT_EQ(angleClass(90 * kDegree), 4);
    // Angles are not folded by half a turn: 180 degrees has no class, although it is the same line
    // as 0 degrees.
    EXPECT_EQ(angleClass(3.1416f), NO_CLASS);
    EXPECT_EQ(angleClass(20 * kDegree), NO_CLASS);
    EXPECT_EQ(partWidthClass(0.308f), 1);
    EXPECT_EQ(partWidthClass(0.508f), 2);
    EXPECT_EQ(partWidthClass(0.708f), 3);
    EXPECT_EQ(partWidthClass(0.5f), NO_CLASS);
    EXPECT_EQ(supportWidthClass(0.308f), 1);
    // The same 0.5 has no class as a part width, so the two width functions cannot stand in for
    // each other.
    EXPECT_EQ(supportWidthClass(0.5f), 2);
    EXPECT_EQ(supportWidthClass(0.9f), 3);
}

// A layer whose width or angle falls in no class is timed with the classes of the layer
// before it.
TEST(BuildTimeEstimator, UnclassifiedWidthAndAngleKeepThePreviousLayersClasses) {
    Job job;
    Layer* first = partLayer(1, 0.308f, 135);
    // A width of 0.5 and an angle of 180 degrees both lack a class, so this layer takes width
    // class 1 and angle class 3 from the one before.
    Layer* second = partLayer(2, 0.5f, 180);
    for (Layer* layer : {first, second}) {
        layer->contourPasses.append(makeNumberedRing({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1));
        layer->rasterLengthA = 7;
        layer->rasterLengthB = 100;
        job.solid.layers.append(layer);
    }
    job.estimate();
    // The ring's length includes its closing side: 4 * 10 = 40. Equal speeds for both layers make
    // each term twice that of one layer.
    EXPECT_FLOAT_EQ(job.terms.contours, 40 / 24.39f + 40 / 24.39f);
    EXPECT_FLOAT_EQ(job.terms.rasterRoads, 100 / 24.58f + 100 / 24.58f);
    EXPECT_FLOAT_EQ(job.terms.rasterJoins, 7 / 9.9f + 7 / 9.9f);
}

TEST(BuildTimeEstimator, SupportLayersTwoToFiveRunFaster) {
    Job job;
    for (int i = 1; i <= 6; ++i) {
        Layer* layer = makeLayer(-i, 0.254f, 0.5f, 0.5f);
        layer->params.setBaseAngle(0);
        layer->params.setAngleIncrement(0);
        layer->rasterLengthB = 100;
        job.solid.supportLayers.append(layer);
    }
    job.estimate();
    // The support width 0.5 is class 2 and the angle 0 is class 1.
    const float plain = 100 / rasterRoadSpeed(2, 1);
    const float fast = 100 / (rasterRoadSpeed(2, 1) * 1.5f);
    // Layers 1 and 6 run at plain speed, so the faster range is checked just outside both of its
    // ends.
    EXPECT_FLOAT_EQ(job.terms.rasterRoads, plain + fast + fast + fast + fast + plain);
}

TEST(BuildTimeEstimator, TravelFollowsTheSequenceNumbers) {
    Layer layer;
    layer.contourPasses.append(makeNumberedRing({{0, 0}, {1, 0}, {1, 1}}, 2));
    layer.rasterPaths.append(makePath({{3, 4}, {10, 4}}, 1));
    layer.rasterPaths.append(makePath({{0, 10}, {5, 10}}, 3));
    // 1 ends at (10, 4), 2 starts and ends at (0, 0), 3 starts at (0, 10).
    EXPECT_FLOAT_EQ(partTravelLength(layer), std::sqrt(116.0f) + 10);

    Layer single;
    single.rasterPaths.append(makePath({{3, 4}, {10, 4}}, 1));
    EXPECT_EQ(partTravelLength(single), 0);

    Layer gap; // number 2 is missing: neither step around it counts
    gap.rasterPaths.append(makePath({{0, 0}, {1, 0}}, 1));
    gap.rasterPaths.append(makePath({{5, 0}, {6, 0}}, 3));
    gap.rasterPaths.append(makePath({{9, 0}, {9, 1}}, 0));
    EXPECT_EQ(partTravelLength(gap), 0);

    Layer support;
    support.supportPaths.append(makePath({{0, 0}, {0, 3}}, 2));
    support.supportPaths.append(makePath({{4, 0}, {4, 3}}, 1));
    // Path 1 ends at (4, 3) and path 2 starts at (0, 0), a distance of 5.
    EXPECT_FLOAT_EQ(supportTravelLength(support), 5);
}

TEST(BuildTimeEstimator, StoresTravelAndAddsOneMaterialChangePerLayerWithBothMaterials) {
    Job job;
    for (int i = 1; i <= 3; ++i) {
        Layer* layer = partLayer(i, 0.508f, 45);
        layer->rasterPaths.append(makePath({{0, 0}, {1, 0}}, 1));
        layer->rasterPaths.append(makePath({{1, 3}, {2, 3}}, 2));
        if (i != 2) layer->supportContours.append(makeNumberedRing({{0, 0}, {1, 0}, {1, 1}}, 0));
        job.solid.layers.append(layer);
    }
    job.estimate();
    // Two layers hold both materials, and one further change is charged regardless, as in the
    // estimate without layers.
    EXPECT_FLOAT_EQ(job.terms.materialChange, 3 * 11.39f);
    // Each layer moves from (1, 0) to (1, 3), 3 mm, which makes 9 mm over three layers.
    EXPECT_FLOAT_EQ(job.terms.travel, 3 * 3 / 62.07f);
    // The estimate also writes to the solid: every part layer keeps its own travel length.
    for (const Layer& layer : job.solid.layers)
        EXPECT_FLOAT_EQ(layer.travelLength, 3);
}

} // namespace
} // namespace vek
