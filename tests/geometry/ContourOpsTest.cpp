/*
 * Checks the basic contour operations: orientation and bounds, the two vertex clean-up passes,
 * inside/outside parity, and the joining of two contours. Joining takes two steps in a fixed
 * order: crossings are first inserted as vertices whose equal tags pair them across both contours,
 * then the splice relinks the contours at those pairs. The splice hands the existing vertices to
 * new contours, so the old ones must release their rings before they are destroyed. Table rows
 * build fresh rings because the clean-up passes edit in place. Many checks walk the links in both
 * directions, since a point list alone would not reveal a bad prev.
 */
#include "geometry/ContourOps.hpp"

#include "geometry/Primitives.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::makeRing;
using test::ringPoints;
using Points = std::vector<std::pair<float, float>>;

// NaN is unequal even to itself, so rings that contain it are judged by vertex count and links,
// not by comparing points.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

const Points SQUARE = {{0, 0}, {10, 0}, {10, 10}, {0, 10}}; // counter-clockwise

// Leaves the first point in place and turns the rest: SQUARE becomes (0, 0), (0, 10), (10, 10),
// (10, 0). The list must not be empty.
Points reversed(Points p) {
    std::reverse(p.begin() + 1, p.end()); // same start, other direction
    return p;
}

// An open chain through the points: its head has no prev and its tail no next.
Contour* makeChain(const Points& points) {
    // The caller owns the new contour. An empty point list would give an open contour without a
    // start.
    auto* c = new Contour();
    Vertex* last = nullptr;
    for (const auto& [x, y] : points) {
        auto* v = new Vertex(x, y, 0);
        if (last == nullptr)
            c->setRing(v);
        else {
            // Both directions are linked by hand, and the last vertex is deliberately not joined
            // to the first.
            last->next = v;
            v->prev = last;
        }
        last = v;
    }
    // The flag has to agree with the missing end links, as the operations tell chains from rings
    // by it.
    c->isOpen = true;
    return c;
}

// next leads round to start and every prev undoes a next.
::testing::AssertionResult soundRing(const Contour& c) {
    if (c.start == nullptr) return ::testing::AssertionFailure() << "no start";
    const Vertex* v = c.start;
    // The cap is a backstop against an endless walk; the largest ring built here has 400 vertices.
    for (int n = 0; n < 100000; ++n) {
        if (v->next == nullptr) return ::testing::AssertionFailure() << "broken at " << n;
        if (v->next->prev != v) return ::testing::AssertionFailure() << "bad prev at " << n;
        v = v->next;
        if (v == c.start) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "does not come back to start";
}

// Lists the tags in walking order from start, leaving out 0, which stands for an untagged vertex.
// The loop ends at a null next as well as on coming back to start, so it serves chains and rings.
std::vector<int> tagsOf(const Contour& c) {
    std::vector<int> tags;
    for (Vertex* v = c.start; v != nullptr; v = (v->next == c.start) ? nullptr : v->next)
        if (v->tag != 0) tags.push_back(v->tag);
    return tags;
}

// Exact comparison works because these small whole-number coordinates give sums a float holds
// exactly. The triangle has 4 * 3 / 2 = 6, negative as it runs counter-clockwise. With two
// vertices the way out and the way back cancel, and an area of 0 does not count as
// counter-clockwise.
TEST(SignedArea, SignGivesOrientation) {
    struct Case {
        std::string name;
        Points ring;
        float area;
    };
    const std::vector<Case> cases = {
        {"counter-clockwise square", SQUARE, -100},
        {"clockwise square", reversed(SQUARE), 100},
        {"counter-clockwise triangle", {{0, 0}, {4, 0}, {0, 3}}, -6},
        {"two vertices enclose nothing", {{0, 0}, {4, 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Contour> ring(makeRing(c.ring));
        EXPECT_EQ(signedArea(ring.get()), c.area);
        EXPECT_EQ(isCounterClockwise(ring.get()), c.area < 0);
    }
}

// A null contour gives -1, which has the same sign as a counter-clockwise ring, so the sign alone
// cannot tell them apart. The open chain gives 0, where closing it would have given -50.
TEST(SignedArea, MissingEmptyAndOpenContours) {
    EXPECT_EQ(signedArea(nullptr), -1.0f);
    Contour empty;
    EXPECT_EQ(signedArea(&empty), 0.0f);
    std::unique_ptr<Contour> chain(makeChain({{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(signedArea(chain.get()), 0.0f);
    EXPECT_FALSE(isCounterClockwise(chain.get()));
}

// The four distinct starting values show that a null contour leaves the outputs untouched. For the
// other inputs the old values must not leak in: maxX is 7 after the ring and has to fall to 4 for
// the chain.
TEST(BoundingBox, RingsChainsAndMissingContours) {
    float minX = 1, maxX = 2, minY = 3, maxY = 4;
    boundingBox(nullptr, minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 1.0f);
    EXPECT_EQ(maxY, 4.0f);

    std::unique_ptr<Contour> ring(makeRing({{-2, 5}, {7, -1}, {3, 9}}));
    boundingBox(ring.get(), minX, maxX, minY, maxY);
    EXPECT_EQ(minX, -2.0f);
    EXPECT_EQ(maxX, 7.0f);
    EXPECT_EQ(minY, -1.0f);
    EXPECT_EQ(maxY, 9.0f);

    std::unique_ptr<Contour> chain(makeChain({{1, 1}, {4, -6}, {2, 3}}));
    boundingBox(chain.get(), minX, maxX, minY, maxY);
    EXPECT_EQ(minY, -6.0f);
    EXPECT_EQ(maxX, 4.0f);

    // With no vertices the limits keep their starting values, an inverted box whose minimum
    // exceeds its maximum.
    Contour empty;
    boundingBox(&empty, minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 1e8f);
    EXPECT_EQ(maxX, -1e8f);
}

// One row for either clean-up pass; which unit the tolerance has depends on the pass the row is
// run with.
struct CleanUpCase {
    std::string name;
    Points ring;
    float tolerance; // mm for the flat pass, degrees for the straight pass
    Points expected; // from the (possibly moved) start
};

// The pointer type takes a contour and one float, so for the straight pass it selects the form
// limited by angle alone, not the one with a distance bound as well.
void runCleanUp(const std::vector<CleanUpCase>& cases, void (*pass)(Contour&, float)) {
    for (const CleanUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Contour> ring(makeRing(c.ring));
        pass(*ring, c.tolerance);
        // Compares from the start vertex, so a pass that removes the start must also move it to
        // the vertex the row expects.
        EXPECT_EQ(ringPoints(*ring), c.expected);
        EXPECT_TRUE(soundRing(*ring));
    }
}

// The bump at (5, 0.0005) lies 0.0005 from the line through its neighbours: below 0.001 it goes,
// above 0.0001 it stays. The thin triangle is well within tolerance but keeps its three vertices,
// the fewest that can enclose an area. When the start at (5, 0) is removed, the next vertex (10,
// 0) takes over.
TEST(RemoveFlatVertices, DistanceToTheNeighboursLine) {
    const Points bumped = {{0, 0}, {5, 0.0005f}, {10, 0}, {10, 10}, {0, 10}};
    runCleanUp(
        {
            {"0.0005 off the edge, tolerance 0.001", bumped, 0.001f, SQUARE},
            {"0.0005 off the edge, tolerance 0.0001", bumped, 0.0001f, bumped},
            {"a thin triangle is never changed",
             {{0, 0}, {5, 0.00001f}, {10, 0}},
             0.001f,
             {{0, 0}, {5, 0.00001f}, {10, 0}}},
            {"a run of collinear vertices goes one by one",
             {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {10, 0}, {10, 10}, {0, 10}},
             0.0001f,
             SQUARE},
            {"a flat start hands the start on",
             {{5, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
             0.0001f,
             {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        },
        removeFlatVertices);
}

// The edge after (10, 0) climbs at the given angle while the edge before it is level, so the turn
// there equals the argument. For 0.5 degrees it ends at about (20, 0.087), for 2 degrees at about
// (20, 0.35). The factor converts degrees to radians.
Points turnAt10(float degrees) {
    const float t = std::tan(degrees * 0.017453292f);
    return {{0, 0}, {10, 0}, {20, 10 * t}, {20, 20}, {0, 20}};
}

// Works on its own copy, so the caller's points stay whole. The index must be below the size.
Points without(Points p, std::size_t i) {
    p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
    return p;
}

// Slopes describe lines, not directions, which explains the spike: from its tip (20, 5.01) the
// slopes to the neighbours are 0.001 and -0.001, about 0.11 degrees apart, so a full reversal
// passes for straight. The two vertices left at x = 10 then lie between vertical edges and stay.
// For the doubled vertex one slope is 0 / 0, a NaN, and the vertex is still expected to go.
TEST(RemoveStraightVertices, SlopeChangeBelowTheAngle) {
    runCleanUp(
        {
            {"0.5 degree turn goes", turnAt10(0.5f), 1, without(turnAt10(0.5f), 1)},
            {"2 degree turn stays", turnAt10(2), 1, turnAt10(2)},
            {"middle of a horizontal triple goes",
             {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}},
             1,
             SQUARE},
            {"middle of a vertical triple stays: slopes of opposite infinite sign",
             {{0, 0}, {0, 5}, {0, 10}, {-10, 10}, {-10, 0}},
             1,
             {{0, 0}, {0, 5}, {0, 10}, {-10, 10}, {-10, 0}}},
            {"the tip of a spike goes",
             {{0, 0}, {10, 0}, {10, 5}, {20, 5.01f}, {10, 5.02f}, {10, 10}, {0, 10}},
             1,
             {{0, 0}, {10, 0}, {10, 5}, {10, 5.02f}, {10, 10}, {0, 10}}},
            {"a vertex on its neighbour goes",
             {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}},
             1,
             SQUARE},
        },
        removeStraightVertices);
}

// Rings on which a careless walk never ends or leaves fewer than three vertices.
TEST(CleanUpPasses, DegenerateRingsEnd) {
    Points sides; // 400 vertices round a square, 100 per side
    for (int i = 0; i < 100; ++i)
        sides.emplace_back(0.1f * static_cast<float>(i), 0.0f);
    for (int i = 0; i < 100; ++i)
        sides.emplace_back(10.0f, 0.1f * static_cast<float>(i));
    for (int i = 0; i < 100; ++i)
        sides.emplace_back(10.0f - 0.1f * static_cast<float>(i), 10);
    for (int i = 0; i < 100; ++i)
        sides.emplace_back(0.0f, 10.0f - 0.1f * static_cast<float>(i));

    // Two counts are needed because the passes part ways on such input: with NaN or coincident
    // points the flat pass keeps all vertices while the straight pass goes down to three. On the
    // 400-vertex square the flat pass leaves the 4 corners; the straight pass also keeps 99 inner
    // vertices on each vertical side, 202 in total.
    struct Case {
        std::string name;
        Points ring;
        int afterFlat, afterStraight;
    };
    const std::vector<Case> cases = {
        {"all vertices coincide", Points(5, {1, 1}), 5, 3},
        {"NaN coordinates", Points(4, {NaN, NaN}), 4, 3},
        {"NaN in one coordinate", {{0, 0}, {NaN, 0}, {10, 10}, {0, 10}, {5, NaN}}, 5, 3},
        {"two vertices", {{0, 0}, {10, 0}}, 2, 2},
        {"two coincident vertices", {{3, 3}, {3, 3}}, 2, 2},
        {"one vertex", {{3, 3}}, 1, 1},
        // The straight pass keeps the vertices between vertical edges.
        {"long collinear sides", sides, 4, 4 + 99 + 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Contour> flat(makeRing(c.ring));
        removeFlatVertices(*flat, 0.001f);
        EXPECT_EQ(flat->vertexCount(), c.afterFlat);
        EXPECT_TRUE(soundRing(*flat));
        // A second ring from the same points, so the straight pass does not start from what the
        // flat pass left.
        std::unique_ptr<Contour> straight(makeRing(c.ring));
        removeStraightVertices(*straight, 1);
        EXPECT_EQ(straight->vertexCount(), c.afterStraight);
        EXPECT_TRUE(soundRing(*straight));
    }
}

// As a ring this line would lose vertices, since its inner points are exactly collinear; the flag
// on the chain is what protects them. The null prev shows that its ends were not joined either.
TEST(CleanUpPasses, OpenAndEmptyContoursAreLeftAlone) {
    const Points line = {{0, 0}, {5, 0}, {10, 0}, {15, 0}};
    std::unique_ptr<Contour> chain(makeChain(line));
    removeFlatVertices(*chain, 0.001f);
    removeStraightVertices(*chain, 1);
    EXPECT_EQ(ringPoints(*chain), line);
    EXPECT_EQ(chain->start->prev, nullptr);

    Contour empty;
    removeFlatVertices(empty, 0.001f);
    removeStraightVertices(empty, 1);
    EXPECT_EQ(empty.start, nullptr);
}

// Owns a list of contours built from rings and chains.
class ContourListTest : public ::testing::Test {
  protected:
    // Hands the pointer back so that a test can go on using a contour the list now holds.
    Contour* add(Contour* c) {
        list.append(c);
        return c;
    }
    Contour* ring(const Points& p) { return add(makeRing(p)); }
    CursorList<Contour> list;
};

// The result tells on which side of the tested contour the inside lies, counting the other
// contours too. Left of the clockwise hole, at (2, 5) say, an upward ray meets just the square's
// top: one boundary, inside. Left of the reversed hole, at (5, 5), it meets the tops at 7 and 10:
// two boundaries, outside.
TEST_F(ContourListTest, ParityOfSquaresAndHoles) {
    struct Case {
        std::string name;
        std::vector<Points> rings;
        // Index into rings of the contour whose left side is asked for; the others still take part
        // in the count.
        int tested;
        ParityResult expected;
    };
    const Points hole = {{3, 3}, {3, 7}, {7, 7}, {7, 3}}; // clockwise
    const Points beside = {{20, 0}, {30, 0}, {30, 10}, {20, 10}};
    const std::vector<Case> cases = {
        {"counter-clockwise square", {SQUARE}, 0, ParityResult::LeftInside},
        {"clockwise square", {reversed(SQUARE)}, 0, ParityResult::LeftOutside},
        {"hole inside a square: the hole", {SQUARE, hole}, 1, ParityResult::LeftInside},
        {"hole inside a square: the outline", {SQUARE, hole}, 0, ParityResult::LeftInside},
        {"reversed hole inside a square", {SQUARE, reversed(hole)}, 1, ParityResult::LeftOutside},
        {"square beside another", {SQUARE, beside}, 1, ParityResult::LeftInside},
        {"one vertex", {{{4, 4}}}, 0, ParityResult::Undecided},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture list, and rings left from an earlier row would be counted in
        // the parity of the next.
        list.clear();
        std::vector<Contour*> made;
        for (const Points& p : c.rings)
            made.push_back(ring(p));
        EXPECT_EQ(leftSideParity(list, *made[static_cast<std::size_t>(c.tested)]), c.expected);
    }
}

TEST_F(ContourListTest, ParityOfOpenContours) {
    Contour* square = ring(SQUARE);
    // Its first edge meets the upward ray from (5, 0); the edge that would close it, from
    // (10, 30) back to (0, 20), would meet it too but is not there: left 2, right 0.
    add(makeChain({{0, 20}, {10, 20}, {10, 30}}));
    // Both counts are even, so neither side is inside. The closing edge would be met at (5, 25)
    // and raise the left count to 3.
    EXPECT_EQ(leftSideParity(list, *square), ParityResult::Undecided);

    // Here the tested contour is itself open, and it has no inside to decide on.
    Contour* chain = add(makeChain({{-5, -5}, {5, -5}, {5, -15}}));
    EXPECT_EQ(leftSideParity(list, *chain), ParityResult::Undecided);
}

// Numbering starts one above the given base, so base 7 gives tags 8 and 9. The two vertices of a
// crossing do not coincide: at (10, 5) the first contour's sits 0.00001 down and left, the
// second's as far up and right.
TEST_F(ContourListTest, OverlappingSquaresSpliceIntoUnionAndOverlap) {
    Contour* a = ring(SQUARE);
    Contour* b = ring({{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    ASSERT_EQ(insertTaggedCrossings(*a, *b, 7), 2);

    const float lo = 0.00001f;
    EXPECT_EQ(ringPoints(*a),
              (Points{{0, 0}, {10, 0}, {10 - lo, 5 - lo}, {10, 10}, {5 - lo, 10 - lo}, {0, 10}}));
    EXPECT_EQ(ringPoints(*b),
              (Points{{5, 5}, {10 + lo, 5 + lo}, {15, 5}, {15, 15}, {5, 15}, {5 + lo, 10 + lo}}));
    EXPECT_EQ(tagsOf(*a), (std::vector<int>{8, 9}));
    EXPECT_EQ(tagsOf(*b), (std::vector<int>{8, 9}));

    // At each tag the two contours swap successors: the first one's vertex near (10, 5) now leads
    // to (15, 5) and the second one's to (10, 10). The twelve vertices split into an outline of
    // eight and an overlap of four.
    std::unique_ptr<CursorList<Contour>> joined = spliceAtTags(*a, *b);
    ASSERT_NE(joined, nullptr);
    ASSERT_EQ(joined->count(), 2);
    // The joined contours now own these vertices. The old contours are taken off the list and
    // release their rings before being deleted; otherwise the same vertices would be freed twice.
    list.remove(a);
    list.remove(b);
    a->releaseRing();
    b->releaseRing();
    delete a;
    delete b;

    Contour* outline = joined->front();
    Contour* overlap = joined->back();
    EXPECT_EQ(ringPoints(*outline), (Points{{10 - lo, 5 - lo},
                                            {15, 5},
                                            {15, 15},
                                            {5, 15},
                                            {5 + lo, 10 + lo},
                                            {0, 10},
                                            {0, 0},
                                            {10, 0}}));
    EXPECT_EQ(ringPoints(*overlap),
              (Points{{5 - lo, 10 - lo}, {5, 5}, {10 + lo, 5 + lo}, {10, 10}}));
    // The new contours carry over neither a classification nor tags, so a later crossing pass does
    // not meet old pairs.
    for (Contour& c : *joined) {
        EXPECT_TRUE(soundRing(c));
        EXPECT_TRUE(isCounterClockwise(&c));
        EXPECT_EQ(c.classification, CLASS_UNDECIDED);
        EXPECT_TRUE(tagsOf(c).empty());
    }
    EXPECT_EQ(leftSideParity(*joined, *outline), ParityResult::LeftInside);
    // The overlap runs counter-clockwise like the outline, but its left side lies within both
    // rings. Two boundaries are an even count, hence outside.
    EXPECT_EQ(leftSideParity(*joined, *overlap), ParityResult::LeftOutside);
}

// The order of the arguments does not decide which contour comes first here; five vertices go
// before three. Along the pentagon (5, 10) is reached before (0, 2), giving tags 1 and 2. The
// triangle meets them the other way round and reads 2, 1.
TEST_F(ContourListTest, CrossingsGoFirstIntoTheContourWithMoreVertices) {
    Contour* triangle = ring({{-5, 2}, {5, 2}, {5, 20}});
    Contour* pentagon = ring({{0, 0}, {4, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_EQ(insertTaggedCrossings(*triangle, *pentagon, 0), 2);
    // The pentagon is taken first: its crossing vertices sit down-left of the crossings
    // (5, 10) and (0, 2) and are numbered along its own edges.
    const float lo = 0.00001f;
    EXPECT_EQ(
        ringPoints(*pentagon),
        (Points{{0, 0}, {4, 0}, {10, 0}, {10, 10}, {5 - lo, 10 - lo}, {0, 10}, {-lo, 2 - lo}}));
    EXPECT_EQ(tagsOf(*pentagon), (std::vector<int>{1, 2}));
    EXPECT_EQ(ringPoints(*triangle),
              (Points{{-5, 2}, {lo, 2 + lo}, {5, 2}, {5 + lo, 10 + lo}, {5, 20}}));
    EXPECT_EQ(tagsOf(*triangle), (std::vector<int>{2, 1}));
}

TEST_F(ContourListTest, ACrossingFoundTwiceAtACornerIsPlacedOnce) {
    Contour* square = ring(SQUARE);
    Contour* triangle = ring({{-5, -5}, {5, 5}, {-5, 5}});
    // (0, 0) is found on the square's bottom edge and again on its left edge; the second
    // pair finds no place: down-left of (0, 0) lies past the end of the left edge, and on
    // the diagonal the first pair's vertex already stands there.
    ASSERT_EQ(insertTaggedCrossings(*square, *triangle, 0), 3);
    EXPECT_EQ(tagsOf(*square), (std::vector<int>{1, 3}));
    EXPECT_EQ(tagsOf(*triangle), (std::vector<int>{1, 3}));
    EXPECT_TRUE(soundRing(*square));
    EXPECT_TRUE(soundRing(*triangle));

    // Splicing relinks vertices and neither adds nor drops one, so the total must be the same
    // before and after.
    const int total = square->vertexCount() + triangle->vertexCount();
    std::unique_ptr<CursorList<Contour>> joined = spliceAtTags(*square, *triangle);
    ASSERT_NE(joined, nullptr);
    int after = 0;
    for (Contour& c : *joined) {
        EXPECT_TRUE(soundRing(c));
        after += c.vertexCount();
    }
    EXPECT_EQ(after, total);
    // The two contours stay in the fixture's list, so they have to let go of the vertices that the
    // joined contours now own.
    square->releaseRing();
    triangle->releaseRing();
}

// The chain's level edge crosses the square at (0, 5) and its upright edge at (5, 10), which takes
// it from three vertices to five. Its ends must remain ends: no prev at the start, and (5, 15)
// still last.
TEST_F(ContourListTest, OpenChainsCrossOnlyAlongTheirEdges) {
    Contour* square = ring(SQUARE);
    // Closed, the edge from (5, 15) back to (-5, 5) would cross the square at (0, 10).
    Contour* chain = add(makeChain({{-5, 5}, {5, 5}, {5, 15}}));
    EXPECT_EQ(insertTaggedCrossings(*square, *chain, 0), 2);
    EXPECT_EQ(chain->start->prev, nullptr);
    EXPECT_EQ(chain->vertexCount(), 5);
    Vertex* tail = chain->start;
    while (tail->next != nullptr)
        tail = tail->next;
    EXPECT_EQ(tail->x, 5.0f);
    EXPECT_EQ(tail->y, 15.0f);
    // An open chain cannot be re-joined into rings.
    EXPECT_EQ(spliceAtTags(*square, *chain), nullptr);
}

// Two bars crossing like a plus sign cross four times; the four swaps leave two rings
// (the outline of the plus and the square in the middle), each owned by one contour.
TEST_F(ContourListTest, FourCrossingsGiveOneContourPerRing) {
    // The bars cross at (4, 4), (6, 4), (6, 6) and (4, 6), so each grows to eight vertices. Of the
    // sixteen, the outline takes the eight corners and one vertex per crossing, the middle square
    // the other four. Several crossings lie on one resulting ring, which must still get a single
    // contour.
    Contour* wide = ring({{0, 4}, {10, 4}, {10, 6}, {0, 6}});
    Contour* tall = ring({{4, 0}, {6, 0}, {6, 10}, {4, 10}});
    ASSERT_EQ(insertTaggedCrossings(*wide, *tall, 0), 4);
    std::unique_ptr<CursorList<Contour>> joined = spliceAtTags(*wide, *tall);
    ASSERT_NE(joined, nullptr);
    ASSERT_EQ(joined->count(), 2);
    EXPECT_EQ(joined->front()->vertexCount(), 12);
    EXPECT_EQ(joined->back()->vertexCount(), 4);
    for (Contour& c : *joined) {
        EXPECT_TRUE(soundRing(c));
        EXPECT_TRUE(isCounterClockwise(&c));
    }
    wide->releaseRing();
    tall->releaseRing();
}

// Tag 4 is in the first contour and tag 5 in the second, so no pair exists; a contour has no
// partner in itself either. Both calls return null, and the tag and links must be as before.
TEST_F(ContourListTest, SpliceNeedsASharedTag) {
    Contour* a = ring(SQUARE);
    Contour* b = ring({{20, 0}, {30, 0}, {30, 10}});
    a->start->next->tag = 4;
    b->start->tag = 5; // no partner
    EXPECT_EQ(spliceAtTags(*a, *b), nullptr);
    EXPECT_EQ(spliceAtTags(*a, *a), nullptr);
    EXPECT_EQ(a->start->next->tag, 4);
    EXPECT_TRUE(soundRing(*a));
    EXPECT_EQ(ringPoints(*b), (Points{{20, 0}, {30, 0}, {30, 10}}));
}

TEST_F(ContourListTest, CopyIsDeepAndInOrder) {
    Contour* first = ring(SQUARE);
    first->classification = CLASS_MATERIAL;
    first->islandIndex = 3;
    Contour* chain = add(makeChain({{1, 1}, {2, 2}}));
    std::unique_ptr<CursorList<Contour>> copy = copyContourList(list);
    ASSERT_EQ(copy->count(), 2);
    Contour* c0 = copy->front();
    Contour* c1 = copy->back();
    EXPECT_EQ(ringPoints(*c0), SQUARE);
    EXPECT_NE(c0->start, first->start);
    EXPECT_EQ(c0->classification, CLASS_MATERIAL);
    EXPECT_TRUE(soundRing(*c0));
    EXPECT_TRUE(c1->isOpen);
    EXPECT_EQ(ringPoints(*c1), ringPoints(*chain));
    // Moving a vertex of the source must not show in the copy, which proves that the vertices are
    // not shared.
    first->start->x = 99;
    EXPECT_EQ(c0->start->x, 0.0f);
    // An empty list copies to an empty list, not to null.
    EXPECT_EQ(copyContourList(CursorList<Contour>())->count(), 0);
}

} // namespace
} // namespace vek
