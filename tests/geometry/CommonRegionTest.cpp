/*
 * Checks contour intersection from the crossing labels up to whole contour lists. Point lists
 * become linked rings, which are clipped and read back as points, so both the shape and the start
 * vertex are compared. The pairwise clip rewrites its first contour in place and leaves the second
 * with its own vertices, while the list form returns its result in a separate list.
 * Counter-clockwise rings have negative signed area, so an overlap of 25 square units is expected
 * as -25. Inputs that share edges or corners, or that are random, are held to looser rules: a
 * closed ring within an area bound.
 */
#include "geometry/CommonRegion.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace vek {
namespace {

using test::makeRing;
using test::ringPoints;
using Points = std::vector<std::pair<float, float>>;

// Needs x0 < x1 and y0 < y1 to come out counter-clockwise; with the corners swapped on one axis
// the expected area signs would flip.
Points square(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; // counter-clockwise from lower left
}

// The classification is set here because sameContour compares it along with the vertices. The
// caller takes over the returned contour.
Contour* materialRing(const Points& p) {
    Contour* c = makeRing(p);
    c->classification = CLASS_MATERIAL;
    return c;
}

// Keeps the order of the rings, which matters: front() is the contour that gets clipped and back()
// the one it is clipped against.
std::unique_ptr<CursorList<Contour>> listOf(const std::vector<Points>& rings) {
    auto list = std::make_unique<CursorList<Contour>>();
    for (const Points& p : rings)
        list->append(materialRing(p));
    return list;
}

// Turns the label bytes into text so that a mismatch is readable. A zero byte prints as '-', so a
// vertex that is no crossing reads "----".
std::string labels(const CrossingLinks& links, const Vertex& v) {
    std::string s;
    for (std::uint8_t m : links.labels(&v))
        s += m == 0 ? '-' : static_cast<char>(m);
    return s;
}

// Compares coordinates exactly, so it suits crossings that fall on whole numbers such as (10, 5).
// The walk goes on after a match, and the null check keeps the first one from start. Returns null
// when there is none.
Vertex* vertexAt(const Contour& c, float x, float y) {
    Vertex* found = nullptr;
    forEachVertex(c, [&](Vertex& v) {
        if (found == nullptr && v.x == x && v.y == y) found = &v;
    });
    return found;
}

// Without any proper crossing there is nothing to trace, so the result must keep the first
// square's start and vertex order, not merely its area.
TEST(CommonRegionTest, EqualSquaresGiveTheFirstSquareUnchanged) {
    auto list = listOf({square(0, 0, 10, 10), square(0, 0, 10, 10)});
    EXPECT_TRUE(sameContour(*list->front(), *list->back()));
    auto region = commonRegion(*list);
    ASSERT_EQ(region->count(), 1);
    EXPECT_EQ(ringPoints(*region->front()), square(0, 0, 10, 10));
}

// The turned ring starts at another corner but has the same four vertices, so it matches. Raising
// the top edge by 0.0001 is enough to differ, and so is the classification alone.
TEST(CommonRegionTest, SameContourAsksForEveryVertexTwinAndTheClassification) {
    std::unique_ptr<Contour> a(materialRing(square(0, 0, 10, 10)));
    std::unique_ptr<Contour> turned(materialRing({{10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    std::unique_ptr<Contour> moved(materialRing(square(0, 0, 10, 10.0001f)));
    std::unique_ptr<Contour> hole(makeRing(square(0, 0, 10, 10)));
    hole->classification = CLASS_HOLE;
    EXPECT_TRUE(sameContour(*a, *turned));
    EXPECT_FALSE(sameContour(*a, *moved));
    EXPECT_FALSE(sameContour(*a, *hole));
}

// Full containment yields the inner ring, 6 by 6, with area -36. The call also writes to its
// input: the inner contour in the list becomes CLASS_HOLE, and the result carries that class
// although it still runs counter-clockwise.
TEST(CommonRegionTest, SquareInsideSquareIsTheInnerSquare) {
    auto list = listOf({square(0, 0, 10, 10), square(2, 2, 8, 8)});
    auto region = commonRegion(*list);
    ASSERT_EQ(region->count(), 1);
    EXPECT_EQ(list->back()->classification, CLASS_HOLE);
    EXPECT_EQ(list->front()->classification, CLASS_MATERIAL);
    EXPECT_EQ(region->front()->classification, CLASS_HOLE);
    EXPECT_FLOAT_EQ(signedArea(region->front()), -36.0f);
}

// The same pair in the other order, so containment has to be tried both ways round.
TEST(CommonRegionTest, InnerSquareFirstIsFoundAsWell) {
    auto list = listOf({square(2, 2, 8, 8), square(0, 0, 10, 10)});
    auto region = commonRegion(*list);
    ASSERT_EQ(region->count(), 1);
    EXPECT_FLOAT_EQ(signedArea(region->front()), -36.0f);
}

// A gap of 1 between the squares gives an empty list rather than null, and in contrast to
// containment the input classes stay as they were.
TEST(CommonRegionTest, SquaresApartShareNothing) {
    auto list = listOf({square(0, 0, 10, 10), square(11, 0, 21, 10)});
    auto region = commonRegion(*list);
    EXPECT_TRUE(region->empty());
    EXPECT_EQ(list->front()->classification, CLASS_MATERIAL);
    EXPECT_EQ(list->back()->classification, CLASS_MATERIAL);
}

// The right edge of a meets the bottom of b at (10, 5), and the top of a meets the left edge of b
// at (5, 10). Each crossing becomes a vertex in both rings, so both grow from four vertices to
// six. The two vertices of a crossing are each other's partner, and at the first crossing both
// carry the same labels.
TEST(CommonRegionTest, OverlappingSquaresAreLabelledAtBothCrossings) {
    std::unique_ptr<Contour> a(materialRing(square(0, 0, 10, 10)));
    std::unique_ptr<Contour> b(materialRing(square(5, 5, 15, 15)));
    CrossingLinks links;
    ASSERT_EQ(markAndLabelCrossings(*a, *b, 0, links), 2);
    const Vertex* first = vertexAt(*a, 10, 5);
    const Vertex* second = vertexAt(*a, 5, 10);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(labels(links, *first), "XIIX");
    EXPECT_EQ(labels(links, *second), "IXXI");
    ASSERT_NE(links.partner(first), nullptr);
    EXPECT_EQ(labels(links, *links.partner(first)), "XIIX");
    EXPECT_EQ(labels(links, *vertexAt(*a, 0, 0)), "----");
    EXPECT_FALSE(links.crosses(vertexAt(*a, 0, 0)));
    EXPECT_EQ(links.partner(links.partner(first)), first);
    EXPECT_EQ(ringPoints(*a), (Points{{0, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}}));
    EXPECT_EQ(ringPoints(*b), (Points{{5, 5}, {10, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 10}}));
}

// The trace begins at (10, 5), the first crossing along the first square, follows that square
// through (10, 10) to the crossing (5, 10), then changes to the second square for (5, 5). Starting
// elsewhere would give the same area but fail this comparison.
TEST(CommonRegionTest, OverlappingSquaresGiveTheOverlapFromTheFirstCrossing) {
    auto list = listOf({square(0, 0, 10, 10), square(5, 5, 15, 15)});
    auto region = commonRegion(*list);
    ASSERT_EQ(region->count(), 1);
    EXPECT_EQ(ringPoints(*region->front()), (Points{{10, 5}, {10, 10}, {5, 10}, {5, 5}}));
    EXPECT_TRUE(isCounterClockwise(region->front()));
}

// The crossing vertices put into b while clipping must be gone afterwards, hence four points
// again. The corner (5, 5) in the result stems from b, yet it must have the height 3.5 of a.
TEST(CommonRegionTest, ClipKeepsTheOtherContourAndTheStartHeight) {
    std::unique_ptr<Contour> a(materialRing(square(0, 0, 10, 10)));
    forEachVertex(*a, [](Vertex& v) { v.z = 3.5f; });
    std::unique_ptr<Contour> b(materialRing(square(5, 5, 15, 15)));
    clipIntersect(*a, *b);
    EXPECT_EQ(ringPoints(*b), square(5, 5, 15, 15));
    forEachVertex(*a, [](const Vertex& v) { EXPECT_EQ(v.z, 3.5f); });
    EXPECT_FLOAT_EQ(signedArea(a.get()), -25.0f);
}

// The square from the test before, listed clockwise and classed as a hole. Followed in its own
// direction it would lead the trace the wrong way round, so the same -25 shows that direction is
// evened out first.
TEST(CommonRegionTest, ClockwiseOtherContourIsTurnedToRunWithTheFirst) {
    std::unique_ptr<Contour> a(materialRing(square(0, 0, 10, 10)));
    std::unique_ptr<Contour> b(makeRing({{5, 5}, {5, 15}, {15, 15}, {15, 5}}));
    b->classification = CLASS_HOLE;
    clipIntersect(*a, *b);
    EXPECT_FLOAT_EQ(signedArea(a.get()), -25.0f);
}

// Labelling a piece changes the contour when it has just three vertices: the midpoint (5, 0) of
// the first edge (0, 0) to (10, 0) is added. The second call finds four vertices and adds no more.
// The height of p stays 0 although 1 is passed in.
TEST(CommonRegionTest, TriangleGetsAFourthVertexOnItsFirstEdge) {
    std::unique_ptr<Contour> triangle(materialRing({{0, 0}, {10, 0}, {5, 10}}));
    Vertex p(4, 2), q(5, 3);
    EXPECT_EQ(labelPiece(p, q, *triangle, 1.0f), PieceSide::Inside);
    EXPECT_EQ(ringPoints(*triangle), (Points{{0, 0}, {5, 0}, {10, 0}, {5, 10}}));
    EXPECT_EQ(p.z, 0.0f);
    Vertex r(20, 2), s(22, 3);
    EXPECT_EQ(labelPiece(r, s, *triangle, 0), PieceSide::Outside);
    EXPECT_EQ(triangle->vertexCount(), 4);
}

// Touching at (10, 10) is not the same as lying apart: the result is the whole first square, not
// an empty list.
TEST(CommonRegionTest, ContoursTouchingAtOneCornerGiveTheFirstUnchanged) {
    auto list = listOf({square(0, 0, 10, 10), square(10, 10, 20, 20)});
    auto region = commonRegion(*list);
    ASSERT_EQ(region->count(), 1);
    EXPECT_EQ(ringPoints(*region->front()), square(0, 0, 10, 10));
}

// Shared edges and corners put crossings on vertices of both rings and leave labels
// undecided: the walk must still end, with a closed ring or the first contour as it was.
TEST(CommonRegionTest, SharedEdgesAndCornersEndTheWalk) {
    const std::vector<std::pair<Points, Points>> cases = {
        {square(0, 0, 10, 10), square(10, 0, 20, 10)},                // one shared edge
        {square(0, 0, 10, 10), square(0, 0, 5, 5)},                   // shared corner, inside
        {square(0, 0, 10, 10), square(0, 0, 10, 5)},                  // three shared edges
        {square(0, 0, 10, 10), square(5, 0, 15, 10)},                 // collinear bottom and top
        {square(0, 0, 10, 10), square(-5, 5, 5, 15)},                 // overlap at the upper left
        {square(0, 0, 10, 10), {{5, -5}, {15, 5}, {5, 15}, {-5, 5}}}, // diamond, 4 crossings
    };
    // The return value is left unchecked because a failed clip is acceptable here. The bounds hold
    // either way: an untouched first contour has area 100, and an overlap cannot exceed that.
    for (const auto& [pa, pb] : cases) {
        std::unique_ptr<Contour> a(materialRing(pa));
        std::unique_ptr<Contour> b(materialRing(pb));
        clipIntersect(*a, *b);
        ASSERT_TRUE(isClosedRing(*a));
        const int n = a->vertexCount();
        EXPECT_GE(n, 3);
        EXPECT_LE(std::fabs(signedArea(a.get())), 100.0f + 1e-3f);
    }
}

// Consecutive slices of vertical walls share whole edges: the region is still the overlap.
TEST(CommonRegionTest, ContoursSharingEdgesGiveTheirOverlap) {
    // Areas are listed as positive and negated in the check. The peak at (5, 12) adds a triangle
    // outside the square, so the overlap stays 100; the notch at (5, 8) cuts out 10 * 2 / 2 = 10
    // and leaves 90.
    const std::vector<std::tuple<Points, Points, float>> cases = {
        {square(0, 0, 10, 10), square(0, 0, 10, 8), 80},
        {square(0, 0, 10, 10), square(5, 0, 15, 10), 50},
        {square(0, 0, 10, 10), {{0, 0}, {10, 0}, {10, 10}, {5, 12}, {0, 10}}, 100},
        {{{0, 0}, {10, 0}, {10, 10}, {5, 12}, {0, 10}}, square(0, 0, 10, 10), 100},
        {square(0, 0, 10, 10), {{0, 0}, {10, 0}, {10, 10}, {5, 8}, {0, 10}}, 90},
    };
    for (const auto& [pa, pb, area] : cases) {
        auto list = listOf({pa, pb});
        auto region = commonRegion(*list);
        ASSERT_EQ(region->count(), 1);
        EXPECT_NEAR(signedArea(region->front()), -area, 1e-3f);
    }
}

// Random star-shaped pairs: every walk ends, in a closed ring no larger than either
// contour, or with the first contour left as it was; the other contour is untouched.
TEST(CommonRegionTest, RandomStarPairsAlwaysEndInAClosedRing) {
    // The fixed seed lets a failing trial be repeated in the same build.
    std::mt19937 random(18);
    std::uniform_real_distribution<float> radius(3.0f, 10.0f);
    std::uniform_real_distribution<float> shift(-6.0f, 6.0f);
    // Angles grow steadily from 0 and radii stay positive, so the ring runs counter-clockwise
    // round its centre. Rounding to two decimals keeps the coordinates short.
    auto star = [&](float cx, float cy, int n) {
        Points p;
        for (int i = 0; i < n; ++i) {
            const float t = 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
            const float r = radius(random);
            p.emplace_back(std::round((cx + r * std::cos(t)) * 100) / 100,
                           std::round((cy + r * std::sin(t)) * 100) / 100);
        }
        return p;
    };
    int traced = 0;
    for (int trial = 0; trial < 300; ++trial) {
        // The remainders vary the vertex counts independently: 5 to 13 for the first star and 4 to
        // 10 for the second.
        const Points pa = star(0, 0, 5 + trial % 9);
        const Points pb = star(shift(random), shift(random), 4 + trial % 7);
        std::unique_ptr<Contour> a(materialRing(pa));
        std::unique_ptr<Contour> b(materialRing(pb));
        // Both areas are taken before the clip, since a is overwritten by it.
        const float areaA = std::fabs(signedArea(a.get()));
        const float areaB = std::fabs(signedArea(b.get()));
        const bool ok = clipIntersect(*a, *b);
        ASSERT_TRUE(isClosedRing(*a)) << "trial " << trial;
        EXPECT_GE(a->vertexCount(), 3) << "trial " << trial;
        EXPECT_EQ(ringPoints(*b), pb) << "trial " << trial;
        // The area and the point list follow next alone, so the prev links are checked separately.
        forEachEdge(*a, [&](const Vertex& u, const Vertex& n) { EXPECT_EQ(n.prev, &u); });
        if (!ok) {
            EXPECT_EQ(ringPoints(*a), pa) << "trial " << trial;
        }
        // Left as it was: failed, or touching at fewer than two crossings.
        if (!ok || ringPoints(*a) == pa) continue;
        ++traced;
        EXPECT_TRUE(isCounterClockwise(a.get())) << "trial " << trial;
        // An overlap is no larger than the smaller contour; the factor and the added 0.001 allow
        // for float rounding.
        EXPECT_LE(std::fabs(signedArea(a.get())), std::fmin(areaA, areaB) * 1.0001f + 1e-3f)
            << "trial " << trial;
    }
    // Undecided labels are rare: nearly every crossing pair is traced.
    EXPECT_GT(traced, 250);
}

// With a single contour there is no pair, and both functions return an empty list rather than
// null.
TEST(CommonRegionTest, IntersectFirstTwoNeedsTwoContours) {
    auto list = listOf({square(0, 0, 10, 10)});
    EXPECT_TRUE(intersectFirstTwo(*list)->empty());
    EXPECT_TRUE(commonRegion(*list)->empty());
}

// Opening a ring takes the flag and both links. The tail's next must be cut first, because
// start->prev is the way to reach the tail.
TEST(CommonRegionTest, OpenChainsTakeNoPart) {
    auto list = listOf({square(0, 0, 10, 10), square(5, 5, 15, 15)});
    list->back()->isOpen = true;
    list->back()->start->prev->next = nullptr;
    list->back()->start->prev = nullptr;
    EXPECT_TRUE(commonRegion(*list)->empty());
}

// The flags are set beforehand, so finding them false proves that the call clears them rather than
// that they were never touched.
TEST(CommonRegionTest, VisitedFlagsAreClearedAfterwards) {
    auto list = listOf({square(0, 0, 10, 10), square(5, 5, 15, 15)});
    for (Contour& c : *list)
        c.visited = true;
    commonRegion(*list);
    for (const Contour& c : *list)
        EXPECT_FALSE(c.visited);
}

} // namespace
} // namespace vek
