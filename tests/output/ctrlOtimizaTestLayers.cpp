/*
 * Builds layers for the ordering tests and compares two orderings of the same layer, the one under
 * test and the plain reference. Generated layers come from a seeded random engine or from a fixed
 * symmetric row; model layers come from slicing and filling an STL file. The comparison orders
 * separate deep copies, then turns each into a snapshot of plain values and checks the two
 * snapshots entry by entry. Floats are compared by their bits, so even a difference in rounding
 * counts.
 */
#include "ctrlOtimizaTestLayers.hpp"

#include "base/KindDefaults.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "reference/OrderingReference.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>

namespace vek::test {

namespace {

constexpr float PI = 3.14159265f;
// An outline has a radius below 20 and its centre moves by less than 5, so neighbouring centres
// stay more than 45 apart and islands do not overlap.
constexpr float CELL = 50.0f; // mm between island centres

// Rounds to the nearest multiple of 0.5, e.g. 3.3 to 6.6 to 7 to 3.5. Points on such a coarse grid
// make exactly equal distances, and so ties, far more likely.
float snapped(float v, bool snap) {
    return snap ? std::round(v * 2.0f) / 2.0f : v;
}

// Vertices lie on a circle, the first at angle turn in radians. Outlines run counterclockwise and
// holes clockwise. With snap, neighbouring vertices of a small ring can land on one point; both
// are passed on.
Contour* polygon(float cx, float cy, float radius, int sides, float turn, bool clockwise,
                 bool snap) {
    Points pts;
    for (int i = 0; i < sides; ++i) {
        const float a = turn + (clockwise ? -1.0f : 1.0f) * 2.0f * PI * i / sides;
        pts.emplace_back(snapped(cx + radius * std::cos(a), snap),
                         snapped(cy + radius * std::sin(a), snap));
    }
    return makeRing(pts);
}

// Horizontal chords of the annulus between the circles inner < |p − c| < outer.
void addRasters(Layer& layer, float cx, float cy, float outer, float inner, float spacing,
                bool snap, std::mt19937& rng) {
    std::bernoulli_distribution flip(0.5), bent(0.15);
    // Turns one chord into a path. About 15 % get a middle vertex raised by 0.25, and about half
    // run from right to left, so that heads and tails are mixed.
    auto add = [&](float x0, float x1, float y) {
        // Chords shorter than the snap step of 0.5 are dropped before any random draw is made.
        if (x1 - x0 < 0.5f) return;
        Points pts{{snapped(x0, snap), snapped(y, snap)}};
        if (bent(rng)) pts.emplace_back(snapped((x0 + x1) / 2, snap), snapped(y + 0.25f, snap));
        pts.emplace_back(snapped(x1, snap), snapped(y, snap));
        if (flip(rng)) std::reverse(pts.begin(), pts.end());
        layer.rasterPaths.append(makePath(pts));
    };
    // Here t is the height above the centre. With outer 10, inner 5 and spacing 4 it takes -8, -4,
    // 0, 4, 8. At -4 the half widths are a = 9.17 and b = 3, which gives one chord on each side of
    // the hole; at -8 the chord runs through. With inner 0 no chord is split.
    for (float t = -outer + spacing / 2; t < outer; t += spacing) {
        const float a = std::sqrt(outer * outer - t * t);
        if (std::fabs(t) < inner) {
            const float b = std::sqrt(inner * inner - t * t);
            add(cx - a, cx - b, cy + t);
            add(cx + b, cx + a, cy + t);
        } else {
            add(cx - a, cx + a, cy + t);
        }
    }
}

// The pointers are collected before detachAll, since afterwards the list no longer leads to its
// items. The same objects are then appended in random order.
template <typename T> void shuffleList(CursorList<T>& list, std::mt19937& rng) {
    std::vector<T*> items;
    for (auto it = list.begin(); it != list.end(); ++it)
        items.push_back(it.get());
    list.detachAll();
    std::shuffle(items.begin(), items.end(), rng);
    for (T* item : items)
        list.append(item);
}

} // namespace

Path* makePath(const Points& points) {
    return new Path(makeChain(points));
}

// Follows next until null, so the chain must be open. A path without vertices gives an empty list.
Points pathPoints(const Path& p) {
    Points out;
    for (const Vertex* v = p.head; v != nullptr; v = v->next)
        out.emplace_back(v->x, v->y);
    return out;
}

// Within one build the same seed and arguments give the same layer. The random draws form one
// sequence, so adding, removing or reordering a draw changes everything generated after it.
std::unique_ptr<Layer> randomIslandLayer(unsigned seed, int islands, bool snap) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_int_distribution<int> sides(3, 16);
    auto layer = std::make_unique<Layer>();
    // A near-square grid: 5 islands give 3 columns, filled as 3 and 2. The lower bound of 1 keeps
    // the divisor valid.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(islands))));
    for (int i = 0; i < islands; ++i) {
        const float cx = CELL * (i % columns) + 5 * unit(rng);
        const float cy = CELL * (i / columns) + 5 * unit(rng);
        const float outer = 8 + 12 * unit(rng);
        const int n = sides(rng);
        layer->contourPasses.append(polygon(cx, cy, outer, n, 2 * PI * unit(rng), false, snap));
        // Rasters stay off the outline: the inscribed circle less a margin.
        const float rasterOuter = outer * std::cos(PI / n) - 0.8f;
        float rasterInner = 0;
        if (unit(rng) < 0.7f) {
            const float hole = outer * (0.2f + 0.35f * unit(rng));
            layer->contourPasses.append(
                polygon(cx, cy, hole, sides(rng), 2 * PI * unit(rng), true, snap));
            rasterInner = hole + 0.8f;
            // Some holes hold a smaller solid polygon with its own, denser rasters, so that
            // contours are nested three deep.
            if (unit(rng) < 0.3f) {
                const float inner = hole * 0.5f;
                layer->contourPasses.append(polygon(cx, cy, inner, 8, 0.3f, false, snap));
                addRasters(*layer, cx, cy, inner * std::cos(PI / 8) - 0.4f, 0, 0.9f, snap, rng);
            }
        }
        // The band can be empty: a triangle with outer 10 gives 10 * 0.5 - 0.8 = 4.2, and a hole
        // of radius 5 gives 5.8. That island gets contours alone.
        if (rasterOuter > rasterInner)
            addRasters(*layer, cx, cy, rasterOuter, rasterInner, 2 + 3 * unit(rng), snap, rng);
    }
    // Shuffling keeps the list order from revealing which island an item belongs to.
    shuffleList(layer->contourPasses, rng);
    shuffleList(layer->rasterPaths, rng);
    return layer;
}

std::unique_ptr<Layer> rowOfSquares(int count) {
    auto layer = std::make_unique<Layer>();
    for (int i = 0; i < count; ++i) {
        const float x = 10.0f * i;
        // Ring starts rotate with i so that the first vertex in ring order differs.
        Points square{{x - 2, -2}, {x + 2, -2}, {x + 2, 2}, {x - 2, 2}};
        std::rotate(square.begin(), square.begin() + i % 4, square.end());
        layer->contourPasses.append(makeRing(square));
        Points raster{{x - 1, 0}, {x + 1, 0}};
        // Every second raster runs right to left, so a tour along the row meets heads and tails in
        // turn.
        if (i % 2 == 1) std::reverse(raster.begin(), raster.end());
        layer->rasterPaths.append(makePath(raster));
    }
    return layer;
}

namespace {

// Bits instead of values: a NaN then equals itself, and 0.0 differs from -0.0.
PointBits bitsOf(const Points& points) {
    PointBits out;
    for (const auto& [x, y] : points)
        out.emplace_back(std::bit_cast<std::uint32_t>(x), std::bit_cast<std::uint32_t>(y));
    return out;
}

} // namespace

// Rings are read from their start and paths from their head, so a moved start or a reversed path
// changes the snapshot. Entries follow list order, which makes a different sort visible too.
LayerState stateOf(const Layer& layer) {
    LayerState s;
    for (const Contour& c : layer.contourPasses)
        s.contours.push_back({bitsOf(ringPoints(c)), c.classification, c.islandIndex,
                              c.sequenceNumber, std::bit_cast<std::uint32_t>(c.area), c.visited});
    auto paths = [](const CursorList<Path>& list, std::vector<PathState>& out) {
        for (const Path& p : list)
            out.push_back({bitsOf(pathPoints(p)), p.islandIndex, p.sequenceNumber, p.assigned,
                           p.eligible, p.nearerEnd});
    };
    paths(layer.rasterPaths, s.rasters);
    paths(layer.supportPaths, s.support);
    return s;
}

void expectSameState(const LayerState& expected, const LayerState& actual) {
    // Sizes are asserted first because the loops index both sides by the expected size. A failed
    // assertion leaves this function alone; the caller carries on.
    ASSERT_EQ(expected.contours.size(), actual.contours.size());
    ASSERT_EQ(expected.rasters.size(), actual.rasters.size());
    ASSERT_EQ(expected.support.size(), actual.support.size());
    for (std::size_t i = 0; i < expected.contours.size(); ++i)
        EXPECT_TRUE(expected.contours[i] == actual.contours[i]) << "contour " << i;
    for (std::size_t i = 0; i < expected.rasters.size(); ++i)
        EXPECT_TRUE(expected.rasters[i] == actual.rasters[i]) << "raster " << i;
    for (std::size_t i = 0; i < expected.support.size(); ++i)
        EXPECT_TRUE(expected.support[i] == actual.support[i]) << "support path " << i;
}

const char* modeName(TourMode mode) {
    return mode == TourMode::Full ? "full" : "partial";
}

void expectSamePoint(const Vertex& expected, const Vertex& actual) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(expected.x), std::bit_cast<std::uint32_t>(actual.x));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(expected.y), std::bit_cast<std::uint32_t>(actual.y));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(expected.z), std::bit_cast<std::uint32_t>(actual.z));
}

void expectSameOrdering(const Layer& layer, TourMode mode, Vertex start) {
    std::unique_ptr<Layer> fast(layer.deepCopy());
    std::unique_ptr<Layer> plainLayer(layer.deepCopy());
    // The second run orders the already ordered copies again, which covers the flags and ring
    // starts left by the first. Its start comes from the plain result for both sides, e.g. end (5,
    // 1) gives (8, -5), so both begin at the same point.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(std::string(modeName(mode)) + " run " + std::to_string(run));
        const Vertex endPlain = reference::orderLayer(*plainLayer, start, mode);
        const Vertex endFast = orderLayer(*fast, start, mode);
        expectSamePoint(endPlain, endFast);
        expectSameState(stateOf(*plainLayer), stateOf(*fast));
        start = Vertex(endPlain.y + 7, -endPlain.x, 0);
    }
}

// Cuts at the first dot and replaces hyphens, as test names may not contain them:
// "counter.unitsmm.STL" becomes "counter". Names must be unique, so two files must not share the
// part before the first dot.
std::string modelCaseName(const ::testing::TestParamInfo<ModelCase>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// Uses EXPECT throughout, because the ASSERT macros need a function returning void.
OrderedCount expectSameToursOnModel(const ModelCase& model, ProcessKind kind) {
    OrderedCount count;
    Solid solid;
    EXPECT_TRUE(loadStl(modelPath(model.file), solid).ok());
    // The thickness is set after the defaults so that the value of the case is the last one
    // written.
    applyKindDefaults(solid.params, kind, ParamsOwner::Solid);
    solid.params.setLayerThickness(model.thickness);
    RecordingReporter reporter;
    EXPECT_NE(Slicer(kind, reporter).sliceUniform(solid), SliceOutcome::Refused);
    EXPECT_GT(solid.layers.count(), 0);
    RasterBuilder builder(&reporter);
    for (TourMode mode : {TourMode::Full, TourMode::Partial}) {
        Vertex toolFast(0, 0, 0), toolPlain(0, 0, 0);
        // Reset for each mode, so the returned count covers one pass over the layers, not the sum
        // of both.
        count = {};
        for (const Layer& layer : solid.layers) {
            std::unique_ptr<Layer> fast(layer.deepCopy());
            // Filling comes before the second copy, so both orderings get identical rasters.
            fillLayer(*fast, builder);
            std::unique_ptr<Layer> plainCopy(fast->deepCopy());
            SCOPED_TRACE(std::string(modeName(mode)) + " layer " +
                         std::to_string(layer.params.layerNumber()));
            // Each form carries its own tool position to the next layer, as in a real run, so a
            // differing end point also affects the layers after it.
            toolPlain = reference::orderLayer(*plainCopy, toolPlain, mode);
            toolFast = orderLayer(*fast, toolFast, mode);
            expectSamePoint(toolPlain, toolFast);
            expectSameState(stateOf(*plainCopy), stateOf(*fast));
            count.contours += fast->contourPasses.count();
            count.rasters += fast->rasterPaths.count();
        }
    }
    return count;
}

} // namespace vek::test
