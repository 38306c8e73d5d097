/*
 * Exercises the grouping of a layer's contour passes into numbered islands that claim their holes
 * and rasters, and the helpers around it: the area sort, the test ray and the box screen that
 * spares a full crossing count. Layers are built by hand from squares whose winding decides their
 * class. The box screen is checked against the full count on random rays and rings, because a
 * wrong skip would hide a real crossing.
 */
#include "output/IslandGrouping.hpp"

#include "output/ctrlOtimiza.hpp"

#include "ctrlOtimizaTestLayers.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::makePath;
using test::makeRing;

// Corners run counter-clockwise, which groupIslands classifies as material.
Contour* square(float x0, float y0, float x1, float y1) {
    return makeRing({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}
// The same four corners in clockwise order; the winding makes the ring a hole.
Contour* squareHole(float x0, float y0, float x1, float y1) {
    return makeRing({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
}

TEST(GroupIslands, ClassifiesIndexesInListOrderThenSortsByArea) {
    Layer layer;
    layer.contourPasses.append(squareHole(2, 2, 4, 4)); // area 4, clockwise
    layer.contourPasses.append(square(0, 0, 10, 10));   // area 100
    layer.contourPasses.append(square(20, 0, 23, 3));   // area 9
    layer.contourPasses.append(square(30, 0, 32, 2));   // area 4, after the hole
    // The result counts islands only, so the hole does not add to the 3.
    EXPECT_EQ(groupIslands(layer), 3);
    struct Expected {
        float area;
        int classification, islandIndex;
    };
    // Indexes are given in list order before the sort: area 100 is the first material met and gets
    // 0, area 9 gets 1, the last square gets 2. The hole takes 0 from the square around it.
    // Sorting then reverses the sizes but not the indexes, and the two areas of 4 stay in list
    // order, hole first.
    const std::vector<Expected> expected{{4, CLASS_HOLE, 0},
                                         {4, CLASS_MATERIAL, 2},
                                         {9, CLASS_MATERIAL, 1},
                                         {100, CLASS_MATERIAL, 0}};
    ASSERT_EQ(layer.contourPasses.count(), 4);
    auto it = layer.contourPasses.begin();
    for (const Expected& e : expected) {
        EXPECT_EQ(it->area, e.area);
        EXPECT_EQ(it->classification, e.classification);
        EXPECT_EQ(it->islandIndex, e.islandIndex);
        EXPECT_TRUE(it->visited);
        ++it;
    }
    // Both records at the front have area 4, so the corner (2, 2) is what proves that the hole won
    // the tie and that its ring still starts at the same vertex.
    EXPECT_EQ(test::ringPoints(*layer.contourPasses.front()).front(), std::make_pair(2.0f, 2.0f));
}

TEST(SortByArea, BubbleSortKeepsEqualAndUnorderedAreas) {
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::string name;
        std::vector<float> areas, sorted;
    };
    // Only neighbours are compared. In {3, NaN, 2, 1} the pairs 3/NaN and NaN/2 both compare
    // false, so just 2 and 1 swap, and the 3 stays in front although it is the largest number.
    const std::vector<Case> cases{
        {"already sorted", {1, 2, 3}, {1, 2, 3}},
        {"reversed", {3, 2, 1}, {1, 2, 3}},
        {"equal areas keep their order", {5, 1, 5, 1}, {1, 1, 5, 5}},
        // NaN is never smaller nor larger, so nothing passes it.
        {"NaN stays put", {3, NaN, 2, 1}, {3, NaN, 1, 2}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CursorList<Contour> list;
        std::vector<Contour*> records;
        for (float a : c.areas) {
            records.push_back(new Contour());
            records.back()->area = a;
            list.append(records.back());
        }
        sortByArea(list);
        std::vector<float> got;
        for (const Contour& k : list)
            got.push_back(k.area);
        ASSERT_EQ(got.size(), c.sorted.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct result.
            if (std::isnan(c.sorted[i])) {
                EXPECT_TRUE(std::isnan(got[i]));
            } else {
                EXPECT_EQ(got[i], c.sorted[i]);
            }
        }
        // Equal areas: the records themselves keep their relative order.
        if (c.name == "equal areas keep their order") {
            // With {5, 1, 5, 1} the ones are records 1 and 3 and the fives 0 and 2, so the order
            // 1, 3, 0 shows that neither pair was turned round.
            auto it = list.begin();
            EXPECT_EQ(it.get(), records[1]);
            EXPECT_EQ((++it).get(), records[3]);
            EXPECT_EQ((++it).get(), records[0]);
        }
    }
}

// Outline B1 (0..100) with hole H (20..80); inside H an island B2 (40..60) with hole H2
// (45..55); rasters in both rings and one far outside every island.
TEST(GroupIslands, NestedIslandsClaimTheirOwnHolesAndRasters) {
    Layer layer;
    Contour* b1 = square(0, 0, 100, 100);
    Contour* h = squareHole(20, 20, 80, 80);
    Contour* b2 = square(40, 40, 60, 60);
    Contour* h2 = squareHole(45, 45, 55, 55);
    // Innermost first, with areas 100, 400, 3600 and 10000. The list is thus already in sorted
    // order, B2 is met before B1 and gets index 0, and the second run meets them in the same order
    // again.
    for (Contour* k : {h2, b2, h, b1})
        layer.contourPasses.append(k);
    // The line y = 10 lies in B1 below H, y = 42 lies between the edges of B2 (40) and H2 (45),
    // and x = 85 to 95 lies between H and the right edge of B1.
    Path* outerRing = makePath({{5, 10}, {95, 10}});
    Path* innerRing = makePath({{41, 42}, {59, 42}});
    Path* besideHole = makePath({{85, 50}, {95, 50}});
    Path* outside = makePath({{200, 50}, {210, 50}});
    // A value that no island here receives, so an unclaimed path can be seen to keep its old index
    // instead of being reset.
    outside->islandIndex = 7;
    for (Path* p : {outerRing, innerRing, besideHole, outside})
        layer.rasterPaths.append(p);

    for (int run = 0; run < 2; ++run) { // a second run finds the same islands
        EXPECT_EQ(groupIslands(layer), 2);
        EXPECT_EQ(b2->islandIndex, 0);
        EXPECT_EQ(b1->islandIndex, 1);
        // H2 lies inside both B2 and B1, yet it must go to the tighter one. H lies only inside B1.
        EXPECT_EQ(h2->islandIndex, 0);
        EXPECT_EQ(h->islandIndex, 1);
        EXPECT_EQ(innerRing->islandIndex, 0);
        EXPECT_EQ(outerRing->islandIndex, 1);
        EXPECT_EQ(besideHole->islandIndex, 1);
        EXPECT_EQ(outside->islandIndex, 7);
        EXPECT_FALSE(outside->assigned);
        EXPECT_TRUE(innerRing->assigned);
    }
}

// A contour's ray follows its first edge, a raster's its first segment; a vertical first
// edge sends the ray upwards.
TEST(RayFrom, FollowsTheFirstEdgeToTheWorkAreaBorder) {
    struct Case {
        std::string name;
        Vertex p, q;
        float toX, toY;
    };
    // The ray ends at x = 10000 whichever way the edge points. From (2, 1) to (0, 2) the slope is
    // -0.5, so y ends at 1 - 0.5 * 9998 = -4998. The vertical edge points down to -1, yet its ray
    // goes up to y = 10000.
    const Case cases[] = {
        {"rising", Vertex(0, 0), Vertex(1, 2), 10000, 20000},
        {"falling leftwards", Vertex(2, 1), Vertex(0, 2), 10000, -4998},
        {"horizontal", Vertex(3, 7), Vertex(9, 7), 10000, 7},
        {"vertical", Vertex(3, 7), Vertex(3, -1), 3, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Ray ray = rayFrom(c.p, &c.q);
        EXPECT_EQ(ray.from.x, c.p.x);
        EXPECT_EQ(ray.from.y, c.p.y);
        EXPECT_EQ(ray.to.x, c.toX);
        EXPECT_EQ(ray.to.y, c.toY);
    }
    // Without a second vertex there is no slope, and the ray goes straight up as for a vertical
    // edge.
    const Ray single = rayFrom(Vertex(4, 5), nullptr);
    EXPECT_EQ(single.to.x, 4.0f);
    EXPECT_EQ(single.to.y, 10000.0f);
}

// The box screen may skip a boundary only when the full count is 0.
TEST(RayMissesBox, NeverSkipsABoundaryTheRayCrosses) {
    // A fixed seed, so a failing trial comes back on the next run.
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> coord(-60.0f, 60.0f);
    std::uniform_int_distribution<int> kind(0, 4);
    int skipped = 0, crossedAndKept = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const float cx = coord(rng), cy = coord(rng);
        // Gives half-widths from 1 to 16.
        const float r = 1 + std::fabs(coord(rng)) / 4;
        // A pentagon with a sloping base and a peak at cy + 1.5 r. It does not fill its box, so a
        // ray can cross the box and still miss the ring.
        std::unique_ptr<Contour> boundary(makeRing({{cx - r, cy - r},
                                                    {cx + r, cy - r * 0.5f},
                                                    {cx + r, cy + r},
                                                    {cx, cy + r * 1.5f},
                                                    {cx - r, cy + r}}));
        const Vertex p(coord(rng), coord(rng));
        Vertex q;
        switch (kind(rng)) {
        case 0:
            q = Vertex(p.x, coord(rng));
            break; // vertical
        case 1:
            q = Vertex(coord(rng), p.y);
            break; // horizontal
        case 2:
            // With x only 0.0001 apart the slope can reach about 600000, which puts the far end of
            // the ray billions of units up or down, where float rounding is coarse.
            q = Vertex(p.x + 1e-4f, p.y + coord(rng));
            break; // steep
        case 3:
            // This point is a vertex of the ring, so the ray grazes the box or the outline exactly
            // at a corner.
            q = Vertex(cx - r, cy + r);
            break; // through a corner
        default:
            q = Vertex(coord(rng), coord(rng));
            break;
        }
        const Ray ray = rayFrom(p, &q);
        const bool skip = rayMissesBox(ray, boundaryBox(*boundary));
        const int count = rayCrossings(*boundary, ray);
        // The rule holds in one direction only: a skip demands a count of 0, while a kept ring may
        // have no crossing either. Such a trial adds to neither counter.
        if (skip) {
            ++skipped;
            EXPECT_EQ(count, 0) << "p (" << p.x << ", " << p.y << ") q (" << q.x << ", " << q.y
                                << ")";
        } else if (count > 0) {
            ++crossedAndKept;
        }
    }
    // The screen does skip most boundaries off the ray, and the table met real crossings.
    EXPECT_GT(skipped, 5000);
    EXPECT_GT(crossedAndKept, 1000);
}

TEST(RayMissesBox, UnusableInputsAreNeverSkipped) {
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    std::unique_ptr<Contour> ring(makeRing({{0, 0}, {1, 0}, {1, 1}}));
    std::unique_ptr<Contour> badRing(makeRing({{0, 0}, {NaN, 0}, {1, 1}}));
    const Vertex along(5, 50);
    // A horizontal ray at y = 50, far above a ring that ends at y = 1, so the sound ring is
    // skipped.
    const Ray farAbove = rayFrom(Vertex(-5, 50), &along);
    EXPECT_TRUE(rayMissesBox(farAbove, boundaryBox(*ring)));
    // The same ray against a ring with one NaN corner: its box cannot prove a miss, so the answer
    // must be false and the full count decides.
    EXPECT_FALSE(rayMissesBox(farAbove, boundaryBox(*badRing)));
    const Ray nanRay{Vertex(NaN, 0), Vertex(10000, NaN)};
    EXPECT_FALSE(rayMissesBox(nanRay, boundaryBox(*ring)));
    // A box that was never filled from a ring proves nothing either.
    EXPECT_FALSE(rayMissesBox(farAbove, BoundaryBox{}));
}

} // namespace
} // namespace vek
