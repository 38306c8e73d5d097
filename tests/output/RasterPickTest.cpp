#include "output/ctrlOtimiza.hpp"

#include "base/KindDefaults.hpp"
#include "base/Solid.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "output/PathEndIndex.hpp"
#include "reference/OrderingReference.hpp"

#include "ctrlOtimizaTestLayers.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::expectSamePoint;
using test::makePath;
using test::makeRing;
using test::Points;
using test::stateOf;

const float NaN = std::numeric_limits<float>::quiet_NaN();
const float INF = std::numeric_limits<float>::infinity();

// The support tour against the plain raster walk of a layer without contours whose
// rasters are the support paths, every one of them eligible: the same weighing, the same
// ties and the same end.
void expectSameSupportTour(const Layer& layer, Vertex start) {
    std::unique_ptr<Layer> fast(layer.deepCopy());
    Layer plainLayer;
    for (Path& p : fast->supportPaths) {
        p.eligible = true;
        plainLayer.rasterPaths.append(p.deepCopy());
    }
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("support run " + std::to_string(run));
        const Vertex endPlain = reference::tour(plainLayer, start, TourMode::Full);
        const Vertex endFast = orderSupportPaths(*fast, start);
        expectSamePoint(endPlain, endFast);
        const test::LayerState expected = stateOf(plainLayer);
        const test::LayerState actual = stateOf(*fast);
        ASSERT_EQ(expected.rasters.size(), actual.support.size());
        for (std::size_t i = 0; i < expected.rasters.size(); ++i)
            EXPECT_TRUE(expected.rasters[i] == actual.support[i]) << "support path " << i;
        start = Vertex(endPlain.y + 3, -endPlain.x, 0);
    }
}

// Roads of a field: rows 0.5 mm apart across a rectangle, each row cut into separate
// paths. With `snap` every coordinate lies on a 0.5 mm grid, so distances tie exactly;
// neighbouring pieces of a row often share an end, some pieces have no length, some are
// laid twice, and a few have a middle vertex off the row.
struct FieldShape {
    float x0, y0, width, height;
};

void addRoads(CursorList<Path>& list, const FieldShape& f, bool snap, std::mt19937& rng) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto at = [&](float v) { return snap ? std::round(v * 2.0f) / 2.0f : v; };
    for (float y = f.y0 + 0.25f; y < f.y0 + f.height; y += 0.5f) {
        float x = f.x0 + 0.5f * unit(rng);
        while (x < f.x0 + f.width) {
            const float length = unit(rng) < 0.1f ? 0.0f : 0.5f + 3.0f * unit(rng);
            const float end = std::min(x + length, f.x0 + f.width);
            Points pts{{at(x), at(y)}};
            if (unit(rng) < 0.1f) pts.emplace_back(at((x + end) / 2), at(y + 0.2f));
            pts.emplace_back(at(end), at(y));
            if (unit(rng) < 0.5f) std::reverse(pts.begin(), pts.end());
            list.append(makePath(pts));
            if (unit(rng) < 0.05f) list.append(makePath(pts));
            x = unit(rng) < 0.4f ? end : end + 0.3f + unit(rng);
        }
    }
}

template <typename T> void shuffleList(CursorList<T>& list, std::mt19937& rng) {
    std::vector<T*> items;
    for (auto it = list.begin(); it != list.end(); ++it)
        items.push_back(it.get());
    list.detachAll();
    std::shuffle(items.begin(), items.end(), rng);
    for (T* item : items)
        list.append(item);
}

// Paths whose ends the index cannot take: beyond its limit but nearer than FAR, at FAR
// or beyond, overflowing when squared, infinite, NaN at either end. Island 0 is the first
// boundary's, so most of them are released with it.
void addUnindexedRasters(CursorList<Path>& list, bool withNaNTail) {
    const Points ends[] = {
        {{2e6f, 3}, {2e6f, 4}},   {{-1e6f, 1e6f}, {-1e6f, 0}}, {{1.5e8f, 0}, {1.5e8f, 1}},
        {{1e30f, 1e30f}, {0, 0}}, {{INF, 0}, {5, 5}},          {{NaN, 1}, {2, 2}},
        {{3, 1}, {-INF, NaN}},    {{5e7f, -5e7f}, {-9e7f, 0}},
    };
    for (const Points& p : ends)
        list.append(makePath(p));
    if (withNaNTail) list.append(makePath({{1, 1}, {NaN, 0}}));
}

struct FieldCase {
    const char* name;
    unsigned seed;
    int fields;      // islands with a square outline each; 0: no contours at all
    float fieldSide; // mm
    bool snap;
    float preEligible; // share of rasters eligible before the tour
    bool unindexed;    // addUnindexedRasters
    bool nanTail;
};

std::unique_ptr<Layer> fieldLayer(const FieldCase& c) {
    std::mt19937 rng(c.seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    auto layer = std::make_unique<Layer>();
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(c.fields))));
    for (int i = 0; i < std::max(c.fields, 1); ++i) {
        const float x0 = (c.fieldSide + 6) * (i % columns), y0 = (c.fieldSide + 6) * (i / columns);
        if (c.fields > 0)
            layer->contourPasses.append(makeRing({{x0 - 1, y0 - 1},
                                                  {x0 + c.fieldSide + 1, y0 - 1},
                                                  {x0 + c.fieldSide + 1, y0 + c.fieldSide + 1},
                                                  {x0 - 1, y0 + c.fieldSide + 1}}));
        addRoads(layer->rasterPaths, {x0, y0, c.fieldSide, c.fieldSide}, c.snap, rng);
    }
    if (c.unindexed) addUnindexedRasters(layer->rasterPaths, c.nanTail);
    shuffleList(layer->contourPasses, rng);
    shuffleList(layer->rasterPaths, rng);
    for (Path& p : layer->rasterPaths)
        p.eligible = unit(rng) < c.preEligible;
    return layer;
}

class RasterPickFields : public ::testing::TestWithParam<FieldCase> {};

const Vertex STARTS[] = {
    Vertex(-3, 2, 0.5f), Vertex(0.25f, 0.25f, 0), Vertex(5e6f, 0, 0),
    Vertex(3e8f, 1, 0),  Vertex(NaN, 0, 0),       Vertex(-1e6f, 1e6f, 0),
};

TEST_P(RasterPickFields, FastTourEqualsThePlainWalk) {
    const std::unique_ptr<Layer> layer = fieldLayer(GetParam());
    for (const Vertex& start : STARTS) {
        SCOPED_TRACE("start " + std::to_string(start.x) + ", " + std::to_string(start.y));
        for (TourMode mode : {TourMode::Full, TourMode::Partial})
            test::expectSameOrdering(*layer, mode, start);
    }
}

TEST_P(RasterPickFields, FastSupportTourEqualsThePlainWalk) {
    std::unique_ptr<Layer> layer = fieldLayer(GetParam());
    std::vector<Path*> paths;
    for (auto it = layer->rasterPaths.begin(); it != layer->rasterPaths.end(); ++it)
        paths.push_back(it.get());
    layer->rasterPaths.detachAll();
    for (Path* p : paths)
        layer->supportPaths.append(p);
    for (const Vertex& start : STARTS) {
        SCOPED_TRACE("start " + std::to_string(start.x) + ", " + std::to_string(start.y));
        expectSameSupportTour(*layer, start);
    }
}

// The plain walk re-checks every island against every record at every step, so the
// layers with contours stay at a few hundred rasters; without contours it is quadratic
// and the layers hold thousands.
const FieldCase FIELD_CASES[] = {
    {"one_field_snapped", 1, 1, 9, true, 0, false, false},
    {"one_field", 2, 1, 9, false, 0, false, false},
    {"four_fields_snapped", 3, 4, 4, true, 0.2f, false, false},
    {"nine_fields_unindexed", 4, 9, 3, true, 0, true, false},
    {"four_fields_nan_tail", 5, 4, 5, true, 0.5f, true, true},
    {"no_contours_all_eligible_snapped", 6, 0, 28, true, 1, false, false},
    {"no_contours_all_eligible", 7, 0, 28, false, 1, false, false},
    {"no_contours_some_eligible_unindexed", 8, 0, 30, true, 0.6f, true, false},
    {"no_contours_nan_tail", 9, 0, 20, true, 1, true, true},
};

INSTANTIATE_TEST_SUITE_P(Generated, RasterPickFields, ::testing::ValuesIn(FIELD_CASES),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                             return std::string(info.param.name);
                         });

// Every raster end on one point: the whole tour is ties, taken in list order.
TEST(RasterPickTies, RastersSharingOneEnd) {
    Layer layer;
    for (int i = 0; i < 40; ++i) {
        const float a = 0.15707963f * static_cast<float>(i);
        Points pts{{0, 0}, {std::round(10 * std::cos(a)), std::round(10 * std::sin(a))}};
        if (i % 3 == 0) std::reverse(pts.begin(), pts.end());
        Path* p = makePath(pts);
        p->eligible = true;
        layer.rasterPaths.append(p);
    }
    for (const Vertex& start : {Vertex(0, 0), Vertex(10, 0), Vertex(-4, 7)}) {
        test::expectSameOrdering(layer, TourMode::Full, start);
        Layer support;
        for (const Path& p : layer.rasterPaths)
            support.supportPaths.append(p.deepCopy());
        expectSameSupportTour(support, start);
    }
}

// The index on its own: what it finds against a scan of the inserted paths.
TEST(PathEndIndexTest, NearestEqualsAScanOfTheInsertedPaths) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coordinate(-40, 40);
    CursorList<Path> list;
    for (int i = 0; i < 300; ++i)
        list.append(makePath({{coordinate(rng) * 0.5f, coordinate(rng) * 0.25f},
                              {coordinate(rng) * 0.5f, coordinate(rng) * 0.25f}}));
    list.append(makePath({{2e6f, 0}, {0, 0}}));
    std::vector<Path*> paths;
    for (auto it = list.begin(); it != list.end(); ++it)
        paths.push_back(it.get());
    EXPECT_FALSE(PathEndIndex::fits(*paths.back()));
    PathEndIndex index(paths);
    EXPECT_TRUE(index.empty());
    EXPECT_EQ(index.nearest(Vertex(0, 0)).index, -1);
    std::vector<bool> in(paths.size(), false);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(paths.size()) - 2);
    for (int step = 0; step < 600; ++step) {
        const int i = pick(rng);
        if (step < 400 && !in[i] && !index.contains(i)) {
            index.insert(i);
            in[i] = true;
        } else if (step >= 400 && in[i]) {
            index.remove(i);
            in[i] = false;
        }
        const Vertex c(coordinate(rng) * 0.75f, coordinate(rng) * 0.5f);
        int expectedIndex = -1;
        float expected = FAR;
        for (std::size_t k = 0; k < paths.size(); ++k) {
            if (!in[k]) continue;
            const float d =
                std::min(distance2D(c, *paths[k]->head), distance2D(c, *paths[k]->tail));
            if (d < expected) {
                expected = d;
                expectedIndex = static_cast<int>(k);
            }
        }
        const PathEndIndex::Nearest found = index.nearest(c);
        ASSERT_EQ(found.index, expectedIndex) << "step " << step;
        ASSERT_EQ(found.distance, expected) << "step " << step;
    }
}

TEST(PathEndIndexTest, FitsTable) {
    const struct {
        float x, y;
        bool fits;
    } rows[] = {
        {0, 0, true},    {1e6f, -1e6f, true}, {1.0000001e6f, 0, false}, {0, -2e6f, false},
        {INF, 0, false}, {0, -INF, false},    {NaN, 0, false},          {0, NaN, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(PathEndIndex::fits(Vertex(r.x, r.y)), r.fits) << r.x << ", " << r.y;
    Path empty(nullptr);
    EXPECT_FALSE(PathEndIndex::fits(empty));
}

// Real layers: every layer of a model sliced and filled with the defaults of the kind,
// ordered in turn by both forms with the tool carried from layer to layer.
class RasterPickModels : public ::testing::TestWithParam<test::ModelCase> {};

TEST_P(RasterPickModels, FastTourEqualsThePlainWalk) {
    if (!test::haveModels()) GTEST_SKIP() << "models not available";
    const test::OrderedCount ordered =
        test::expectSameToursOnModel(GetParam(), ProcessKind::SlsWinMark);
    EXPECT_GT(ordered.rasters, 0);
}

INSTANTIATE_TEST_SUITE_P(RealLayers, RasterPickModels,
                         ::testing::Values(test::ModelCase{"20mm-xyz-cube.stl", 2.0f},
                                           test::ModelCase{"projection.stl", 2.0f},
                                           test::ModelCase{"featuretype.STL", 0.25f},
                                           test::ModelCase{"rear_case.stl", 45.0f}),
                         test::modelCaseName);

} // namespace
} // namespace vek
