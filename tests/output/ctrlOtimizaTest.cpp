/*
 * Runs the layer and support orderings on small hand-built layers whose tours can be worked out on
 * paper, and compares sequence numbers, path directions, ring starts and the returned tool
 * position. A case builds its layer, orders it from a given start point and reads the result back
 * from the same lists, which the ordering changes in place: contours are re-sorted by area, rings
 * get a new start and paths may be reversed. The ties rest on small whole coordinates, whose
 * squared distances a float holds exactly. Where the hand-over between layers is tested, the end
 * point of one layer is the start of the next.
 */
#include "output/ctrlOtimiza.hpp"

#include "ctrlOtimizaTestLayers.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::makePath;
using test::makeRing;
using test::pathPoints;
using test::Points;
using test::ringPoints;

// Corners run counterclockwise from (x0, y0), the direction used here for outlines. The ring
// starts at that corner until an ordering moves the start.
Contour* square(float x0, float y0, float x1, float y1) {
    return makeRing({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}
// The same corners clockwise from (x0, y0). Inside an outline such a ring is expected to come out
// as CLASS_HOLE, so the corner order matters.
Contour* squareHole(float x0, float y0, float x1, float y1) {
    return makeRing({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
}

// Numbers are read in the present list order. After a tour that is ascending area, not the order
// of the append calls, so expected vectors must be written in area order.
std::vector<int> contourNumbers(const Layer& layer) {
    std::vector<int> out;
    for (const Contour& c : layer.contourPasses)
        out.push_back(c.sequenceNumber);
    return out;
}
// Rasters keep the order in which they were appended, so position i here is the i-th raster built
// by the test. A 0 means the tour did not take it.
std::vector<int> rasterNumbers(const Layer& layer) {
    std::vector<int> out;
    for (const Path& p : layer.rasterPaths)
        out.push_back(p.sequenceNumber);
    return out;
}

// Returns the point where the tool stands after the last item taken, or the start point if nothing
// was taken.
Vertex order(Layer& layer, Vertex start, TourMode mode) {
    return mode == TourMode::Full ? orderLayerFull(layer, start) : orderLayerPartial(layer, start);
}

// Compares exactly, without a tolerance: end points are copies of input vertices, not computed
// values.
void expectPoint(const Vertex& v, float x, float y) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
}

// For tests whose outcome is the same in both modes. Where the modes differ, the case table
// carries the mode and its own expected numbers.
const TourMode BOTH_MODES[] = {TourMode::Full, TourMode::Partial};

TEST(OrderLayer, EmptyLayerReturnsTheStartPointUnchanged) {
    for (TourMode mode : BOTH_MODES) {
        Layer layer;
        const Vertex end = order(layer, Vertex(3.5f, -4.25f, 7.0f), mode);
        EXPECT_EQ(end.x, 3.5f);
        EXPECT_EQ(end.y, -4.25f);
        EXPECT_EQ(end.z, 7.0f);
    }
}

// Seen from the origin both contours have a vertex at distance 5 exactly.
TEST(OrderLayer, ContourTieGoesToTheEarlierInAreaOrder) {
    // The corners in question are (5, 0) and (3, 4), with squared distances 25 and 9 + 16 = 25.
    struct Case {
        std::string name;
        std::function<void(Layer&)> build;
        Points firstTaken; // ring of the contour numbered 1, from its start
    };
    const Case cases[] = {
        {"smaller area wins although listed later",
         [](Layer& l) {
             l.contourPasses.append(square(5, 0, 8, 3)); // area 9
             l.contourPasses.append(square(3, 4, 4, 5)); // area 1
         },
         {{3, 4}, {4, 4}, {4, 5}, {3, 5}}},
        {"equal areas keep list order",
         [](Layer& l) {
             l.contourPasses.append(square(5, 0, 6, 1));
             l.contourPasses.append(square(3, 4, 4, 5));
         },
         {{5, 0}, {6, 0}, {6, 1}, {5, 1}}},
        {"equal areas keep list order, listed the other way",
         [](Layer& l) {
             l.contourPasses.append(square(3, 4, 4, 5));
             l.contourPasses.append(square(5, 0, 6, 1));
         },
         {{3, 4}, {4, 4}, {4, 5}, {3, 5}}},
    };
    for (const Case& c : cases) {
        for (TourMode mode : BOTH_MODES) {
            SCOPED_TRACE(c.name);
            Layer layer;
            c.build(layer);
            order(layer, Vertex(0, 0), mode);
            const Contour* first = nullptr;
            // The contour is looked up by its number because the ordering may have moved it within
            // the list.
            for (const Contour& k : layer.contourPasses)
                if (k.sequenceNumber == 1) first = &k;
            ASSERT_NE(first, nullptr);
            // The points are listed from the ring's start, so this checks the entry corner as well
            // as which contour was taken.
            EXPECT_EQ(ringPoints(*first), c.firstTaken);
        }
    }
}

// Island A at the origin holds one raster; island B lies to the left. After A (entered at
// the origin) contour B's corner (-5, 0) and the raster's head (3, 4) are both 5 away.
TEST(OrderLayer, ContourAndRasterAtTheSameDistance) {
    struct Case {
        TourMode mode;
        int rasterNumber, contourBNumber;
        float endX, endY;
    };
    // In full mode the raster goes second and leaves the tool at (7, 4); B follows, and its
    // nearest corner is (-5, 0) at squared distance 144 + 16 = 160. In partial mode B goes second
    // and the raster last, so the tour ends at the raster's tail (7, 4).
    const Case cases[] = {
        {TourMode::Full, 2, 3, -5, 0},   // a tie goes to the raster
        {TourMode::Partial, 3, 2, 7, 4}, // contours first whatever the distance
    };
    for (const Case& c : cases) {
        Layer layer;
        Contour* a = square(0, 0, 10, 10);
        Contour* b = square(-8, -3, -5, 0);
        layer.contourPasses.append(a);
        layer.contourPasses.append(b);
        layer.rasterPaths.append(makePath({{3, 4}, {7, 4}}));
        const Vertex end = order(layer, Vertex(0, 0), c.mode);
        EXPECT_EQ(a->sequenceNumber, 1);
        EXPECT_EQ(b->sequenceNumber, c.contourBNumber);
        EXPECT_EQ(layer.rasterPaths.front()->sequenceNumber, c.rasterNumber);
        EXPECT_EQ(pathPoints(*layer.rasterPaths.front()), (Points{{3, 4}, {7, 4}}));
        // B was built starting at (-8, -3); its start must have moved to the corner nearest the
        // tool.
        EXPECT_EQ(ringPoints(*b).front(), std::make_pair(-5.0f, 0.0f));
        expectPoint(end, c.endX, c.endY);
    }
}

// After the square, entered at the origin, the tool stands at (0, 0).
TEST(OrderLayer, RasterRunsFromItsNearerEnd) {
    // The nearerEnd flag is expected to be true just when the path was turned round, so a tie and
    // a single vertex both leave it false.
    struct Case {
        std::string name;
        Points raster, deposited;
        bool nearerEnd;
    };
    // In the tie both ends have squared distance 4 + 36 = 40. In the reversed case the tail (1, 1)
    // has 2 against 40 for the head.
    const Case cases[] = {
        {"head and tail equally far: kept", {{2, 6}, {6, 2}}, {{2, 6}, {6, 2}}, false},
        {"head nearer: kept", {{1, 1}, {5, 2}, {6, 2}}, {{1, 1}, {5, 2}, {6, 2}}, false},
        {"tail nearer: reversed", {{6, 2}, {5, 2}, {1, 1}}, {{1, 1}, {5, 2}, {6, 2}}, true},
        {"single vertex", {{3, 3}}, {{3, 3}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layer layer;
        layer.contourPasses.append(square(0, 0, 10, 10));
        layer.rasterPaths.append(makePath(c.raster));
        const Vertex end = orderLayerFull(layer, Vertex(0, 0));
        const Path& r = *layer.rasterPaths.front();
        EXPECT_EQ(r.sequenceNumber, 2);
        EXPECT_EQ(pathPoints(r), c.deposited);
        EXPECT_EQ(r.nearerEnd, c.nearerEnd);
        // Reversing a path must also update its stored tail; last() gives the vertex to compare it
        // with.
        EXPECT_EQ(r.tail, r.last());
        expectPoint(end, c.deposited.back().first, c.deposited.back().second);
    }
}

// Outline (0,0)-(30,30), hole (10,10)-(20,20), four rasters between them.
void islandWithHole(Layer& layer, float dx) {
    // The outline is appended before the hole, the opposite of area order, so a test can see the
    // sort happen. The line y = 15 is split in two because the hole lies across it. The offset dx
    // shifts the whole island along x.
    layer.contourPasses.append(square(dx, 0, dx + 30, 30));
    layer.contourPasses.append(squareHole(dx + 10, 10, dx + 20, 20));
    layer.rasterPaths.append(makePath({{dx + 1, 5}, {dx + 29, 5}}));
    layer.rasterPaths.append(makePath({{dx + 1, 25}, {dx + 29, 25}}));
    layer.rasterPaths.append(makePath({{dx + 1, 15}, {dx + 9, 15}}));
    layer.rasterPaths.append(makePath({{dx + 21, 15}, {dx + 29, 15}}));
}

// From (100, 100) the outline is entered at (30, 30) and then the hole at (20, 20), its nearest
// corner. The closed contours leave the tool where they were entered, so the rasters start from
// (20, 20).
TEST(OrderLayer, OutlineAndHoleComeBeforeTheirRasters) {
    for (TourMode mode : BOTH_MODES) {
        Layer layer;
        islandWithHole(layer, 0);
        const Vertex end = order(layer, Vertex(100, 100), mode);
        // Sorted by area: the hole first.
        const Contour& hole = *layer.contourPasses.front();
        const Contour& outline = *layer.contourPasses.back();
        EXPECT_EQ(hole.classification, CLASS_HOLE);
        EXPECT_EQ(outline.classification, CLASS_MATERIAL);
        EXPECT_EQ(hole.area, 100.0f);
        EXPECT_EQ(outline.area, 900.0f);
        // The list holds the hole first, so {2, 1} means that the outline was taken before the
        // hole.
        EXPECT_EQ(contourNumbers(layer), (std::vector<int>{2, 1}));
        EXPECT_EQ(ringPoints(outline).front(), std::make_pair(30.0f, 30.0f));
        EXPECT_EQ(ringPoints(hole).front(), std::make_pair(20.0f, 20.0f));
        // From (20,20): the right half line, then (29,5) ties with (29,25) and the earlier
        // raster in list order, y = 5, is taken from its tail; then y = 15 left, y = 25.
        EXPECT_EQ(rasterNumbers(layer), (std::vector<int>{4, 6, 5, 3}));
        EXPECT_EQ(pathPoints(*layer.rasterPaths.front()), (Points{{29, 5}, {1, 5}}));
        // Just the equality of the indices is checked, since the value an island gets is not what
        // matters here.
        for (const Path& r : layer.rasterPaths)
            EXPECT_EQ(r.islandIndex, hole.islandIndex);
        EXPECT_EQ(hole.islandIndex, outline.islandIndex);
        expectPoint(end, 29, 25);
    }
}

TEST(OrderLayer, TwoIslands) {
    struct Case {
        TourMode mode;
        std::vector<int> contours; // area order: hole A, hole B, outline A, outline B
        std::vector<int> rasters;  // A's four, then B's four
    };
    // In full mode A is finished at (1, 25) and outline B is then entered at (40, 30). In partial
    // mode the four contours end on hole B at (50, 10), so B's rasters take 5 to 8. They end at
    // (41, 25), from where A's raster y = 25 is next, 12 away at (29, 25), and A's remaining three
    // follow.
    const Case cases[] = {
        // Island A's rasters are nearer than island B once A's contours are done.
        {TourMode::Full, {2, 8, 1, 7}, {4, 6, 3, 5, 10, 12, 9, 11}},
        {TourMode::Partial, {2, 4, 1, 3}, {12, 9, 10, 11, 6, 8, 5, 7}},
    };
    for (const Case& c : cases) {
        Layer layer;
        islandWithHole(layer, 0);
        islandWithHole(layer, 40);
        order(layer, Vertex(0, 0), c.mode);
        EXPECT_EQ(contourNumbers(layer), c.contours);
        EXPECT_EQ(rasterNumbers(layer), c.rasters);
    }
}

// Compares the whole state before and after, with the sequence numbers alone replaced in the
// expectation. Sorting, grouping, turning a ring start or reversing a path would all show up as a
// difference.
TEST(NumberLayerInListOrder, ContoursThenRastersNothingElse) {
    Layer layer;
    layer.contourPasses.append(square(0, 0, 30, 30));
    // This hole starts in the middle of an edge, at (12, 10), and follows a larger contour, so
    // both a moved start and a sort by area would be noticed.
    layer.contourPasses.append(makeRing({{12, 10}, {10, 10}, {10, 20}, {20, 20}, {20, 10}}));
    islandWithHole(layer, 40);
    const test::LayerState before = test::stateOf(layer);
    numberLayerInListOrder(layer);
    EXPECT_EQ(contourNumbers(layer), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(rasterNumbers(layer), (std::vector<int>{5, 6, 7, 8}));
    test::LayerState expected = before;
    int n = 1;
    // One counter runs on from the contours into the rasters: 1 to 4, then 5 to 8.
    for (auto& c : expected.contours)
        c.sequenceNumber = n++;
    for (auto& r : expected.rasters)
        r.sequenceNumber = n++;
    test::expectSameState(expected, test::stateOf(layer));
}

// Layer 1 ends at the far corner of its square; layer 2 starts there and so takes the
// square near that corner first, entered at the corner nearest the tool.
TEST(OrderLayer, EndPointOfOneLayerStartsTheNext) {
    Layer first;
    first.contourPasses.append(square(0, 0, 10, 10));
    first.rasterPaths.append(makePath({{1, 1}, {9, 9}}));
    const Vertex end = orderLayerFull(first, Vertex(0, 0));
    expectPoint(end, 9, 9);

    // Both squares have area 4 and nearOrigin is listed first, so list order would favour it. From
    // (9, 9) the corner (10, 11) has squared distance 5 and (2, 2) has 98, so distance decides.
    Layer second;
    Contour* nearOrigin = square(0, 0, 2, 2);
    Contour* nearEnd = square(10, 11, 12, 13);
    second.contourPasses.append(nearOrigin);
    second.contourPasses.append(nearEnd);
    const Vertex end2 = orderLayerPartial(second, end);
    EXPECT_EQ(nearEnd->sequenceNumber, 1);
    EXPECT_EQ(nearOrigin->sequenceNumber, 2);
    EXPECT_EQ(ringPoints(*nearEnd).front(), std::make_pair(10.0f, 11.0f));
    expectPoint(end2, 2, 2);
}

// From (-1, 0) the second path is nearest by its tail (0, 0) and is reversed to end at (10, 0).
// From there the first path's tail (10, 10) has squared distance 100 and the third path's head
// (20, 5) has 125, so the first comes next, also reversed. Support paths need no contours to
// release them.
TEST(OrderSupportPaths, NearestPathEachTimeFromItsNearerEnd) {
    Layer top;
    top.supportPaths.append(makePath({{0, 10}, {10, 10}}));
    top.supportPaths.append(makePath({{10, 0}, {0, 0}}));
    top.supportPaths.append(makePath({{20, 5}, {30, 5}}));
    const Vertex end = orderSupportPaths(top, Vertex(-1, 0));
    std::vector<int> numbers;
    for (const Path& p : top.supportPaths)
        numbers.push_back(p.sequenceNumber);
    EXPECT_EQ(numbers, (std::vector<int>{2, 1, 3}));
    auto it = top.supportPaths.begin();
    EXPECT_EQ(pathPoints(*it++), (Points{{10, 10}, {0, 10}}));
    EXPECT_EQ(pathPoints(*it++), (Points{{0, 0}, {10, 0}}));
    EXPECT_EQ(pathPoints(*it), (Points{{20, 5}, {30, 5}}));
    expectPoint(end, 30, 5);

    // The next support layer starts where this one ended.
    Layer below;
    // From (30, 5) the end (28, 4) has squared distance 5, so the path listed second is taken
    // first, from its tail. It stops at (25, 0), and the other path then runs from (5, 0) to (0,
    // 0).
    below.supportPaths.append(makePath({{0, 0}, {5, 0}}));
    below.supportPaths.append(makePath({{25, 0}, {28, 4}}));
    const Vertex end2 = orderSupportPaths(below, end);
    EXPECT_EQ(below.supportPaths.back()->sequenceNumber, 1);
    EXPECT_EQ(pathPoints(*below.supportPaths.back()), (Points{{28, 4}, {25, 0}}));
    expectPoint(end2, 0, 0);
}

TEST(OrderSupportPaths, EmptyListAndListOrder) {
    Layer empty;
    const Vertex end = orderSupportPaths(empty, Vertex(1, 2, 3));
    EXPECT_EQ(end.x, 1.0f);
    EXPECT_EQ(end.y, 2.0f);
    EXPECT_EQ(end.z, 3.0f);

    Layer layer;
    layer.supportPaths.append(makePath({{9, 9}, {0, 0}}));
    layer.supportPaths.append(makePath({{1, 1}, {2, 2}}));
    // This numbering takes no start point; the paths keep both their order and their direction.
    numberSupportPathsInListOrder(layer);
    EXPECT_EQ(layer.supportPaths.front()->sequenceNumber, 1);
    EXPECT_EQ(layer.supportPaths.back()->sequenceNumber, 2);
    EXPECT_EQ(pathPoints(*layer.supportPaths.front()), (Points{{9, 9}, {0, 0}}));
}

// Layers on which the tour cannot take everything: it stops, and what is left keeps 0.
TEST(OrderLayer, TourEndsWhenNothingIsLeftToTake) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        std::function<void(Layer&)> build;
        std::vector<int> contours, rasters;
        float endX, endY;
    };
    // The tour starts at (-3, 4), from where the square is entered at (0, 0), squared distance 25
    // against 45 for (0, 10). Without contours no raster is released and the start point comes
    // back. A contour that cannot be entered keeps 0 and holds back the rasters of its island, so
    // that tour ends at (0, 0).
    const Case cases[] = {
        {"rasters without contours",
         [](Layer& l) {
             l.rasterPaths.append(makePath({{1, 1}, {5, 1}}));
             l.rasterPaths.append(makePath({{1, 2}, {5, 2}}));
         },
         {},
         {0, 0},
         -3,
         4},
        {"a contour without usable vertices blocks island 0",
         [NaN](Layer& l) {
             l.contourPasses.append(square(0, 0, 10, 10));
             l.contourPasses.append(makeRing({{NaN, NaN}, {NaN, NaN}, {NaN, NaN}}));
             l.rasterPaths.append(makePath({{1, 1}, {5, 1}}));
         },
         {1, 0},
         {0},
         0,
         0},
        {"a path without vertices is skipped",
         [](Layer& l) {
             l.contourPasses.append(square(0, 0, 10, 10));
             l.rasterPaths.append(new Path(nullptr));
             l.rasterPaths.append(makePath({{1, 1}, {5, 1}}));
         },
         {1},
         {0, 2},
         5,
         1},
        {"a raster outside the island index range is never released",
         [](Layer& l) {
             l.contourPasses.append(square(0, 0, 10, 10));
             l.rasterPaths.append(makePath({{1, 1}, {5, 1}}));
             Path* stray = makePath({{-50, 1}, {-40, 1}});
             // The stray path lies to the left of the square, and the index is set by hand before
             // the ordering runs.
             stray->islandIndex = 99;
             l.rasterPaths.append(stray);
         },
         {1},
         {2, 0},
         5,
         1},
    };
    for (const Case& c : cases) {
        for (TourMode mode : BOTH_MODES) {
            SCOPED_TRACE(c.name);
            Layer layer;
            c.build(layer);
            const Vertex end = order(layer, Vertex(-3, 4), mode);
            EXPECT_EQ(contourNumbers(layer), c.contours);
            EXPECT_EQ(rasterNumbers(layer), c.rasters);
            expectPoint(end, c.endX, c.endY);
        }
    }
}

// Ordering a layer again is not the same as ordering it fresh: the eligible flags and ring starts
// of the first run are still there and influence the second.
TEST(OrderLayer, RunningAgainRenumbersFromTheNewPoint) {
    Layer layer;
    islandWithHole(layer, 0);
    orderLayerFull(layer, Vertex(100, 100));
    for (const Path& r : layer.rasterPaths)
        EXPECT_TRUE(r.eligible);
    // From (29, 5) the raster end (29, 15) has squared distance 100 and the hole's corner (20, 10)
    // has 81 + 25 = 106, which is why that raster goes third and the hole fourth.
    orderLayerFull(layer, Vertex(0, 0));
    // The rasters stay eligible from the first run, so after the outline (entered at the
    // origin) the raster end (1, 5) beats the hole, and so does (29, 15) after it. From
    // (21, 15) the hole's corners (20, 10) and (20, 20) tie; its start, turned to (20, 10)
    // in the step before, keeps it.
    EXPECT_EQ(contourNumbers(layer), (std::vector<int>{4, 1}));
    EXPECT_EQ(rasterNumbers(layer), (std::vector<int>{2, 6, 5, 3}));
    EXPECT_EQ(ringPoints(*layer.contourPasses.front()).front(), std::make_pair(20.0f, 10.0f));
}

} // namespace
} // namespace vek
