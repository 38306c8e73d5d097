#include "output/ctrlOtimiza.hpp"

#include "base/KindDefaults.hpp"
#include "base/Solid.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "output/IslandGrouping.hpp"
#include "reference/OrderingReference.hpp"

#include "ctrlOtimizaTestLayers.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::makePath;
using test::makeRing;
using test::stateOf;

// Records the plain walk must also cope with: a contour without usable vertices, an open
// chain, a path
// without vertices, a single-vertex raster, rasters outside every island with indices in
// and out of range (the tour then stops early with these left over).
void addOddRecords(Layer& layer) {
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    layer.contourPasses.append(makeRing({{NaN, 1}, {2, NaN}, {NaN, NaN}}));
    // An open chain: its walk runs from the start to the tail only.
    Contour* chain = makeRing({{-20, -20}, {-25, -18}, {-30, -25}, {-22, -30}});
    chain->start->prev->next = nullptr;
    chain->start->prev = nullptr;
    chain->isOpen = true;
    layer.contourPasses.append(chain);
    layer.rasterPaths.append(new Path(nullptr));
    layer.rasterPaths.append(makePath({{-30, -30}}));
    const int indices[] = {-1, 0, 3, 100000};
    for (int i = 0; i < 4; ++i) {
        Path* stray = makePath({{-80.0f - i, 5.0f * i}, {-70.0f - i, 5.0f * i}});
        stray->islandIndex = indices[i];
        layer.rasterPaths.append(stray);
    }
}

// Sequence numbers of an ordered layer: 1 … n without gaps (0 for what was left over).
void expectNumberedWithoutGaps(const Layer& layer) {
    std::vector<int> numbers;
    for (const Contour& k : layer.contourPasses)
        if (k.sequenceNumber != 0) numbers.push_back(k.sequenceNumber);
    for (const Path& r : layer.rasterPaths)
        if (r.sequenceNumber != 0) numbers.push_back(r.sequenceNumber);
    std::sort(numbers.begin(), numbers.end());
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], static_cast<int>(i + 1));
}

struct GeneratedCase {
    unsigned seed;
    int islands;
    bool snap;
    bool odd;
};

class CrossCheck : public ::testing::TestWithParam<GeneratedCase> {};

TEST_P(CrossCheck, FastOrderingEqualsThePlainWalk) {
    const GeneratedCase& c = GetParam();
    std::unique_ptr<Layer> layer = test::randomIslandLayer(c.seed, c.islands, c.snap);
    if (c.odd) addOddRecords(*layer);
    for (TourMode mode : {TourMode::Full, TourMode::Partial})
        test::expectSameOrdering(*layer, mode, Vertex(-12.5f, 3.0f, 0.2f));
}

TEST_P(CrossCheck, GroupingWithTheBoxScreenEqualsEveryEdge) {
    const GeneratedCase& c = GetParam();
    std::unique_ptr<Layer> screened = test::randomIslandLayer(c.seed, c.islands, c.snap);
    if (c.odd) addOddRecords(*screened);
    std::unique_ptr<Layer> everyEdge(screened->deepCopy());
    EXPECT_EQ(groupIslandsWith(*everyEdge, BoundaryScreen::EveryEdge),
              groupIslandsWith(*screened, BoundaryScreen::BoxFirst));
    test::expectSameState(stateOf(*everyEdge), stateOf(*screened));
}

// A raster is taken only after every contour of its island; with the odd records some
// paths stay unordered, the rest is still numbered without gaps.
TEST_P(CrossCheck, FullTourKeepsRastersBehindTheirIsland) {
    const GeneratedCase& c = GetParam();
    std::unique_ptr<Layer> layer = test::randomIslandLayer(c.seed, c.islands, c.snap);
    if (c.odd) addOddRecords(*layer);
    orderLayerFull(*layer, Vertex(0, 0));
    expectNumberedWithoutGaps(*layer);
    for (const Path& r : layer->rasterPaths) {
        EXPECT_TRUE(c.odd || r.sequenceNumber > 0);
        if (r.sequenceNumber == 0) continue;
        for (const Contour& k : layer->contourPasses) {
            if (k.islandIndex != r.islandIndex) continue;
            EXPECT_GT(k.sequenceNumber, 0);
            EXPECT_LT(k.sequenceNumber, r.sequenceNumber);
        }
    }
}

std::vector<GeneratedCase> generatedCases() {
    std::vector<GeneratedCase> cases;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        cases.push_back({seed, static_cast<int>(seed * 2), false, false});
        cases.push_back({seed + 100, static_cast<int>(seed * 2), true, false});
    }
    cases.push_back({7, 1, false, true});
    cases.push_back({8, 9, true, true});
    cases.push_back({9, 16, true, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(GeneratedLayers, CrossCheck, ::testing::ValuesIn(generatedCases()),
                         [](const ::testing::TestParamInfo<GeneratedCase>& info) {
                             return "seed" + std::to_string(info.param.seed) + "_islands" +
                                    std::to_string(info.param.islands) +
                                    (info.param.snap ? "_snapped" : "") +
                                    (info.param.odd ? "_odd" : "");
                         });

// Every step ties between two corners of the next square, so the starts depend on the
// whole history of the tour.
TEST(CrossCheckSymmetric, RowOfSquares) {
    std::unique_ptr<Layer> layer = test::rowOfSquares(12);
    for (TourMode mode : {TourMode::Full, TourMode::Partial}) {
        test::expectSameOrdering(*layer, mode, Vertex(-10, 0));
        test::expectSameOrdering(*layer, mode, Vertex(55, 0));
    }
}

// Far triangles whose two near corners lie mirrored about the x axis: every raster end on
// the axis ties them, a contour corner off the axis does not. The start each one is taken
// with goes back to the last step off the axis, through every tie after it.
TEST(CrossCheckSymmetric, FarContourTurnedManyTimesBeforeItIsTaken) {
    Layer layer;
    layer.contourPasses.append(makeRing({{500, -3}, {510, 0}, {500, 3}}));
    layer.contourPasses.append(makeRing({{-500, 3}, {-510, 0}, {-500, -3}}));
    for (int i = 0; i < 10; ++i) {
        const float x = 10.0f * (i - 5);
        layer.contourPasses.append(makeRing({{x - 2, -2}, {x + 2, -2}, {x + 2, 2}, {x - 2, 2}}));
        layer.rasterPaths.append(makePath({{x - 1, 0}, {x + 1, 0}}));
    }
    for (TourMode mode : {TourMode::Full, TourMode::Partial}) {
        test::expectSameOrdering(layer, mode, Vertex(-60, 0));
        test::expectSameOrdering(layer, mode, Vertex(60, 1));
    }
}

// Real layers: every layer of a model sliced and filled with the defaults of the kind,
// ordered in turn by both forms with the tool carried from layer to layer.
class CrossCheckModels : public ::testing::TestWithParam<test::ModelCase> {};

TEST_P(CrossCheckModels, FastOrderingEqualsThePlainWalk) {
    if (!test::haveModels()) GTEST_SKIP() << "models not available";
    const test::OrderedCount ordered = test::expectSameToursOnModel(GetParam(), ProcessKind::Fdm);
    EXPECT_GT(ordered.contours + ordered.rasters, 0);
}

INSTANTIATE_TEST_SUITE_P(RealLayers, CrossCheckModels,
                         ::testing::Values(test::ModelCase{"projection.stl", 0.5f},
                                           test::ModelCase{"featuretype.STL", 0.25f},
                                           test::ModelCase{"counter.unitsmm.STL", 2.0f},
                                           test::ModelCase{"plate_holes.STL", 1.0f}),
                         test::modelCaseName);

} // namespace
} // namespace vek
