/*
 * Builds two stacked layers with the same 20 × 20 square island, passes them to fillEairPair and
 * checks the geometry it leaves behind. The upper layer receives one thick raster over the shared
 * region inset by 2.5 mm, while the thin rasters of both layers keep to the band around it. The
 * pair call completes the upper layer, but the lower one gets its thin roads from a later
 * fillLayer call, so the order of the two matters where lower roads are checked. Results are read
 * from the layers' path and contour lists through helpers that measure extents, road direction and
 * squares. The remaining tests vary thickness, rotation, the extra contour and the island shapes.
 */
#include "geometry/EairFill.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/RasterBuilder.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace vek {
namespace {

constexpr float RASTER_WIDTH = 0.5f;
constexpr float HALF_ROAD = 0.5f * RASTER_WIDTH;
// Used one-sidedly too: limits are moved by this much so that a road lying exactly on a boundary
// passes.
constexpr float SLACK = 0.002f; // mm, rounding of offsets and raster crossings

// The defaults give a pair that qualifies for the thick raster; a test changes only the field it
// is about.
struct Options {
    float lowerThickness = 0.15f;
    float upperThickness = 0.15f;
    bool thickContour = false;
    bool rotate = true;
};

std::unique_ptr<Layer> thinLayer(float z, float thickness, int number, const Options& o) {
    auto layer = std::make_unique<Layer>();
    layer->z = z;
    layer->layerNumber = number;
    LayerParams& p = layer->params;
    p.setLayerThickness(thickness);
    p.setRasterWidth(RASTER_WIDTH);
    p.setContourWidth(RASTER_WIDTH);
    p.setMakeContour(true);
    // With quarter-turn steps, directions of about 0.5 and 2.07 rad stay well away from 0 and π,
    // where roadAngle wraps and a nearness check could fail on equal directions.
    p.setBaseAngle(0.5f);
    p.setAngleIncrement(1.5707964f);
    p.setLayerNumber(number);
    p.setThickRegionContour(o.thickContour);
    p.setThickRasterRotate90(o.rotate);
    Contour* island = test::makeRing({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, z);
    island->classification = CLASS_MATERIAL;
    layer->contours.append(island);
    return layer;
}

struct Pair {
    std::unique_ptr<Layer> lower;
    std::unique_ptr<Layer> upper;
};

// The heights stay at 0.15 and 0.3 whatever thicknesses are asked for, so a thickness test changes
// the parameter alone.
Pair islandPair(const Options& o = {}) {
    return {thinLayer(0.15f, o.lowerThickness, 1, o), thinLayer(0.3f, o.upperThickness, 2, o)};
}

// Smallest box holding every vertex of the paths.
struct Extent {
    // Starting values are inverted, so the first vertex replaces all four; with no vertices the
    // minimum stays above the maximum.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};

Extent extentOf(const CursorList<Path>& paths) {
    Extent e;
    for (const Path& p : paths)
        for (const Vertex* v = p.head; v != nullptr; v = v->next) {
            e.minX = std::fmin(e.minX, v->x);
            e.maxX = std::fmax(e.maxX, v->x);
            e.minY = std::fmin(e.minY, v->y);
            e.maxY = std::fmax(e.maxY, v->y);
        }
    return e;
}

// No raster road runs through the open square (lo, hi)²: checked at points along every road.
bool keepsOutOf(const CursorList<Path>& paths, float lo, float hi) {
    for (const Path& p : paths)
        for (const Vertex* v = p.head; v != nullptr && v->next != nullptr; v = v->next)
            for (int i = 0; i <= 20; ++i) {
                // Both ends are sampled, since i runs from 0 to 20; a 20 mm road is probed every 1
                // mm. The comparisons below are strict, so points on the square's border pass.
                const float t = static_cast<float>(i) / 20;
                const float x = v->x + t * (v->next->x - v->x);
                const float y = v->y + t * (v->next->y - v->y);
                if (x > lo && x < hi && y > lo && y < hi) return false;
            }
    return true;
}

// Direction of the first road of the paths, rad in [0, π).
float roadAngle(const CursorList<Path>& paths) {
    const Path* p = paths.front();
    const Vertex* a = p->head;
    const Vertex* b = a->next;
    float angle = std::atan2(b->y - a->y, b->x - a->x);
    if (angle < 0) angle += 3.1415927f;
    if (angle >= 3.1415927f) angle -= 3.1415927f;
    return angle;
}

// Compares the bounding box and turning direction only, so the start vertex and number of vertices
// do not matter. The direction separates a hole from an outline of the same size.
bool hasSquare(const CursorList<Contour>& list, float lo, float hi, bool clockwise) {
    for (const Contour& c : list) {
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        boundingBox(&c, x0, x1, y0, y1);
        if (std::fabs(x0 - lo) < SLACK && std::fabs(x1 - hi) < SLACK &&
            std::fabs(y0 - lo) < SLACK && std::fabs(y1 - hi) < SLACK &&
            isCounterClockwise(&c) == !clockwise)
            return true;
    }
    return false;
}

TEST(EairFillTest, ThickRasterFillsTheInsetSquareAndThinRastersOnlyTheBand) {
    Pair pair = islandPair();
    ASSERT_TRUE(formsEairPair(*pair.lower, *pair.upper));
    ASSERT_TRUE(fillEairPair(*pair.lower, *pair.upper));
    RasterBuilder builder;
    fillLayer(*pair.lower, builder);

    const Layer& upper = *pair.upper;
    EXPECT_TRUE(upper.filled);
    EXPECT_FALSE(pair.lower->filled);
    ASSERT_FALSE(upper.crossRasterPaths.empty());
    const Extent thick = extentOf(upper.crossRasterPaths);
    // Roads may stop up to one raster width short of the inset square, but the tighter checks
    // after these let them pass its edge only by the slack.
    EXPECT_NEAR(thick.minX, 2.5f, RASTER_WIDTH);
    EXPECT_NEAR(thick.maxX, 17.5f, RASTER_WIDTH);
    EXPECT_NEAR(thick.minY, 2.5f, RASTER_WIDTH);
    EXPECT_NEAR(thick.maxY, 17.5f, RASTER_WIDTH);
    EXPECT_GE(thick.minX, 2.5f - SLACK);
    EXPECT_LE(thick.maxX, 17.5f + SLACK);

    // The thin rasters' hole is half a road larger than the thick raster's square on each side:
    // 2.5 - 0.25 = 2.25 and 17.5 + 0.25 = 17.75. The slack shrinks the tested square slightly.
    const float holeLo = 2.5f - HALF_ROAD + SLACK;
    const float holeHi = 17.5f + HALF_ROAD - SLACK;
    for (const Layer* layer : {pair.lower.get(), pair.upper.get()}) {
        ASSERT_FALSE(layer->rasterPaths.empty());
        EXPECT_TRUE(keepsOutOf(layer->rasterPaths, holeLo, holeHi));
        EXPECT_TRUE(hasSquare(layer->rasterBoundaries, 2.5f - HALF_ROAD, 17.5f + HALF_ROAD, true));
        // The band is filled right up to the hole.
        const Extent band = extentOf(layer->rasterPaths);
        EXPECT_LT(band.minX, 1.5f);
        EXPECT_GT(band.maxX, 18.5f);
    }
    // The thick raster's own boundary is kept with the upper layer, after its thin ones.
    EXPECT_TRUE(hasSquare(upper.rasterBoundaries, 2.5f, 17.5f, false));
}

TEST(EairFillTest, ThickRasterTurnsAQuarterFromTheUpperLayerAngleOnlyWhenAsked) {
    for (const bool rotate : {true, false}) {
        Options o;
        o.rotate = rotate;
        Pair pair = islandPair(o);
        ASSERT_TRUE(fillEairPair(*pair.lower, *pair.upper));
        // Both angles are reduced modulo π to match the range of roadAngle; the sum is reduced
        // again because the quarter turn can carry it past π.
        const float layerAngle = std::fmod(pair.upper->params.layerAngle(), 3.1415927f);
        const float expected = std::fmod(layerAngle + (rotate ? 1.5707964f : 0.0f), 3.1415927f);
        EXPECT_NEAR(roadAngle(pair.upper->crossRasterPaths), expected, 1e-3f) << rotate;
    }
}

TEST(EairFillTest, ThickRegionContourGoesRoundTheThickRasterInBothLayers) {
    Options o;
    o.thickContour = true;
    Pair pair = islandPair(o);
    ASSERT_TRUE(fillEairPair(*pair.lower, *pair.upper));
    // Before the lower layer's own fill: the loop 2.5 mm inside, turned against the
    // material, still carrying the classification it was made with.
    ASSERT_EQ(pair.lower->contourPasses.count(), 1);
    const Contour& turned = *pair.lower->contourPasses.front();
    EXPECT_TRUE(hasSquare(pair.lower->contourPasses, 2.5f, 17.5f, true));
    EXPECT_EQ(turned.classification, CLASS_MATERIAL);

    RasterBuilder builder;
    fillLayer(*pair.lower, builder);
    for (const Layer* layer : {pair.lower.get(), pair.upper.get()}) {
        EXPECT_TRUE(hasSquare(layer->contourPasses, 2.5f, 17.5f, true));
        // The layer's own fill classifies its passes by orientation: the turned loop is a
        // hole of the layer's passes from then on.
        for (const Contour& c : layer->contourPasses)
            EXPECT_EQ(c.classification, isCounterClockwise(&c) ? CLASS_MATERIAL : CLASS_HOLE);
        // The loop at 2.5 lies midway between the two rasters: the thin hole starts 0.3048 outside
        // it, at 2.1952, and the thick boundary 0.3048 inside it, at 2.8048.
        EXPECT_TRUE(hasSquare(layer->rasterBoundaries, 2.1952f, 17.8048f, true));
        EXPECT_TRUE(keepsOutOf(layer->rasterPaths, 2.1952f + SLACK, 17.8048f - SLACK));
    }
    EXPECT_TRUE(hasSquare(pair.upper->rasterBoundaries, 2.8048f, 17.1952f, false));
    const Extent thick = extentOf(pair.upper->crossRasterPaths);
    EXPECT_GE(thick.minX, 2.8048f - SLACK);
    EXPECT_LE(thick.maxX, 17.1952f + SLACK);
}

TEST(EairFillTest, OnlyLayersUpToTheLimitPair) {
    Options o;
    o.upperThickness = 0.16f;
    Pair pair = islandPair(o);
    EXPECT_FALSE(formsEairPair(*pair.lower, *pair.upper));
    // The limit is inclusive: a layer of exactly this thickness still pairs.
    o.upperThickness = EAIR_PAIR_THICKNESS;
    Pair limit = islandPair(o);
    EXPECT_TRUE(formsEairPair(*limit.lower, *limit.upper));
}

TEST(EairFillTest, LayersSharingNoMaterialAreLeftAlone) {
    Pair pair = islandPair();
    // The new island starts at x = 30, 10 mm beyond the lower one, so the layers have no common
    // region. The false result goes with an unfilled upper layer and untouched lists.
    pair.upper->contours.clear();
    Contour* apart = test::makeRing({{30, 0}, {40, 0}, {40, 10}, {30, 10}}, 0.3f);
    apart->classification = CLASS_MATERIAL;
    pair.upper->contours.append(apart);
    EXPECT_FALSE(fillEairPair(*pair.lower, *pair.upper));
    EXPECT_FALSE(pair.upper->filled);
    EXPECT_TRUE(pair.upper->contourPasses.empty());
    EXPECT_TRUE(pair.upper->rasterBoundaries.empty());
    EXPECT_TRUE(pair.lower->rasterBoundaries.empty());
}

TEST(EairFillTest, RegionTooNarrowForTheInsetGetsNoThickRaster) {
    Pair pair = islandPair();
    for (Layer* layer : {pair.lower.get(), pair.upper.get()}) {
        layer->contours.clear();
        // An inset of 2.5 from both long sides needs more than 5 mm, and the strip is 4 mm high,
        // so nothing remains for the thick raster.
        Contour* strip = test::makeRing({{0, 0}, {20, 0}, {20, 4}, {0, 4}}, layer->z);
        strip->classification = CLASS_MATERIAL;
        layer->contours.append(strip);
    }
    // Still true, because the layers do share material: the upper layer is filled by this call
    // even though its thick raster is empty.
    ASSERT_TRUE(fillEairPair(*pair.lower, *pair.upper));
    EXPECT_TRUE(pair.upper->crossRasterPaths.empty());
    EXPECT_TRUE(pair.upper->filled);
}

} // namespace
} // namespace vek
