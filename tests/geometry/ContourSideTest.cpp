#include "geometry/ContourOps.hpp"
#include "geometry/NormalRay.hpp"
#include "geometry/ParityIndex.hpp"

#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// The side of a contour where the bisector ray test miscounts twice and still decides:
// vertices on the rays, and the contour's own edge missed through float rounding.

namespace vek {
namespace {

using Points = std::vector<std::pair<float, float>>;

float round4(double v) {
    return static_cast<float>(std::round(v * 10000.0) / 10000.0);
}

// Every start of c in turn; for each, what the plain test and the index say, which must be
// the same; returns the decided verdicts.
std::vector<ParityResult> verdictsAtEveryStart(CursorList<Contour>& list, Contour& c) {
    ParityIndex index(list);
    std::vector<ParityResult> out;
    Vertex* first = c.start;
    do {
        const ParityResult plain = leftSideParity(list, c);
        EXPECT_EQ(plain, index.test(c));
        if (plain != ParityResult::Undecided) out.push_back(plain);
        c.start = c.start->next;
    } while (c.start != first);
    return out;
}

class ContourSideTest : public ::testing::Test {
  protected:
    Contour* ring(const Points& p) {
        Contour* c = test::makeRing(p);
        list.append(c);
        return c;
    }
    CursorList<Contour> list;
};

// A clockwise hole of 20 vertices (4 decimals) on a circle of radius 21.5, inside a square.
// The bisector of the chord from start passes through the centre and, within the rounding
// of the test, through the opposite vertex: that vertex is counted on both of its edges,
// and the rounding costs the hole its own edge on the other ray.
TEST_F(ContourSideTest, HoleWhoseChordBisectorMeetsTheOppositeVertex) {
    ring({{0, 0}, {130, 0}, {130, 130}, {0, 130}});
    Contour* hole = ring(
        {{44.2683f, 77.2031f}, {50.8970f, 76.0301f}, {56.5674f, 73.0676f}, {61.1160f, 68.5687f},
         {64.1407f, 62.9312f}, {65.3740f, 56.6536f}, {64.7069f, 50.2908f}, {62.1984f, 44.4055f},
         {58.0702f, 39.5179f}, {52.6874f, 36.0603f}, {46.5259f, 34.3382f}, {40.1304f, 34.5040f},
         {33.4370f, 36.8789f}, {27.8814f, 41.3036f}, {24.0690f, 47.2960f}, {22.4152f, 54.2031f},
         {23.1003f, 61.2722f}, {26.0495f, 67.7332f}, {30.9416f, 72.8821f}, {37.2434f, 76.1577f}});
    EXPECT_EQ(leftSideParity(list, *hole), ParityResult::LeftInside);
    for (ParityResult r : verdictsAtEveryStart(list, *hole))
        EXPECT_EQ(r, ParityResult::LeftInside);
}

// An island whose first edge has a bisector of slope 11 and intercept -1118: the crossing
// of each ray with the edge, recomputed in floats, falls just outside the ray, so the edge
// is missed on both rays; with a second island on the right ray the sum stays odd and the
// bisector test alone says LeftOutside.
TEST_F(ContourSideTest, SteepBisectorMissesItsOwnEdgeOnBothRays) {
    ring({{118, 198}, {122, 198}, {122, 202}, {118, 202}});
    Contour* island =
        ring({{121.5034f, 221.3451f}, {122.0097f, 221.2991f}, {122.3f, 224.6f}, {121.8f, 224.6f}});
    ASSERT_LT(signedArea(island), 0); // counter-clockwise: material on the left
    EXPECT_EQ(leftSideParity(list, *island), ParityResult::LeftInside);
    for (ParityResult r : verdictsAtEveryStart(list, *island))
        EXPECT_EQ(r, ParityResult::LeftInside);

    island->reverse(); // same start, now clockwise
    EXPECT_EQ(leftSideParity(list, *island), ParityResult::LeftOutside);
}

// A frame with 7 × 7 square holes turned by 45°, alternate rows shifted by half a side, so
// the rays of one hole run along the sides and through the corners of others.
TEST_F(ContourSideTest, LatticeOfSquaresWithVerticesOnTheRays) {
    ring({{-200, -200}, {200, -200}, {200, 200}, {-200, 200}});
    const double u = 1.3; // the side vectors are (u, u) and (-u, u)
    std::vector<Contour*> holes;
    for (int i = -3; i <= 3; ++i)
        for (int j = -3; j <= 3; ++j) {
            const double shift = (j % 2 != 0) ? 0.5 * u : 0.0;
            const double bx = 2 * u * (i - j) + shift;
            const double by = 2 * u * (i + j) + shift;
            holes.push_back(ring({{round4(bx), round4(by)},
                                  {round4(bx - u), round4(by + u)},
                                  {round4(bx), round4(by + 2 * u)},
                                  {round4(bx + u), round4(by + u)}}));
        }
    int decisions = 0;
    for (Contour* hole : holes) {
        SCOPED_TRACE(::testing::Message()
                     << "hole at " << hole->start->x << ", " << hole->start->y);
        for (ParityResult r : verdictsAtEveryStart(list, *hole)) {
            EXPECT_EQ(r, ParityResult::LeftInside);
            ++decisions;
        }
    }
    EXPECT_GT(decisions, 0);
}

// Every contour of the list at every start: the index answers as the plain walks do, for
// the bisector rays and for the normal ray alone.
void expectIndexAgrees(CursorList<Contour>& list, const ParityIndex& index) {
    for (Contour& c : list) {
        Vertex* first = c.start;
        do {
            SCOPED_TRACE(::testing::Message() << "start " << c.start->x << ", " << c.start->y);
            ASSERT_EQ(index.test(c), leftSideParity(list, c));
            ASSERT_EQ(index.normalSide(c), normalRaySide(list, c));
            c.start = c.start->next;
        } while (c.start != first);
    }
}

// The index follows the changes the classification makes between its tests: triangles
// given a fourth vertex on their first edge, and contours turned the other way round. A
// lattice of triangles and squares on a half-unit grid puts vertices and edges on the rays
// of their neighbours, where the order of an edge's ends decides the rounding.
TEST_F(ContourSideTest, TheIndexFollowsSplitEdgesAndReversals) {
    ring({{-40, -40}, {40, -40}, {40, 40}, {-40, 40}});
    std::vector<Contour*> triangles;
    std::vector<Contour*> squares;
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j) {
            const float x = 6.5f * static_cast<float>(i);
            const float y = 6.5f * static_cast<float>(j) + ((i % 2 != 0) ? 1.5f : 0.0f);
            // Ends at 4 decimals off the grid, where the order of an edge's ends changes the
            // rounding of its crossings with rays through its neighbours' vertices.
            const float e = round4(0.0137 * ((i * 7 + j * 3) % 5));
            if ((i + j) % 2 == 0)
                triangles.push_back(
                    ring({{x, y}, {x + 3 + e, y + 1.5f - e}, {x + 0.5f - e, y + 3 + e}}));
            else
                squares.push_back(ring({{x, y}, {x + e, y + 3}, {x + 3, y + 3 - e}, {x + 3, y}}));
        }
    ParityIndex index(list);
    expectIndexAgrees(list, index);
    // As the classification does it: the midpoint of the first edge, after start.
    for (Contour* t : triangles) {
        const Vertex& a = *t->start;
        const Vertex& b = *t->start->next;
        auto* mid = new Vertex((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, 0);
        t->insertAfterStart(mid);
        index.splitEdge(*t, a, *mid);
    }
    expectIndexAgrees(list, index);
    for (std::size_t k = 0; k < squares.size(); k += 2) {
        squares[k]->reverse();
        index.reversed(*squares[k]);
    }
    for (std::size_t k = 1; k < triangles.size(); k += 3) {
        triangles[k]->reverse();
        index.reversed(*triangles[k]);
    }
    expectIndexAgrees(list, index);
}

// Where the bisector test cannot decide, the normal ray is not asked: the caller still
// turns start and retries.
TEST_F(ContourSideTest, UndecidedStaysUndecided) {
    ring({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    // A hole whose first edge is vertical: its horizontal bisector runs through the corners
    // (5, 10) and (15, 10) of the hole itself.
    Contour* diamond = ring({{10, 12}, {10, 8}, {5, 10}, {10, 5}, {15, 10}, {10, 15}});
    EXPECT_EQ(leftSideParity(list, *diamond), ParityResult::Undecided);
    ParityIndex index(list);
    EXPECT_EQ(index.test(*diamond), ParityResult::Undecided);
}

// The counting rules of the normal ray, on the ray from (0, 0) straight up: the first edge
// of a contour from (-1, 0) to (1, 0).
TEST(NormalRay, CountingRules) {
    std::unique_ptr<Contour> own(test::makeRing({{-1, 0}, {1, 0}, {0, 5}}));
    const std::optional<NormalRay> ray = NormalRay::ofFirstEdge(*own);
    ASSERT_TRUE(ray);
    EXPECT_FALSE(ray->crosses(*own->start, *own->start->next)) << "its own edge";

    struct Case {
        std::string name;
        Points chain; // counted edge by edge
        int crossings;
    };
    const std::vector<Case> cases = {
        {"an edge across, ahead of M", {{-1, 3}, {1, 3}}, 1},
        {"an edge across, behind M", {{-1, -3}, {1, -3}}, 0},
        {"a copy of its own edge through M", {{-1, 0}, {1, 0}}, 0},
        {"the boundary crosses through a vertex on the ray", {{-1, 2}, {0, 3}, {1, 4}}, 1},
        {"the boundary touches the ray at a vertex from the left", {{-1, 2}, {0, 3}, {-1, 4}}, 2},
        {"the boundary touches the ray at a vertex from the right", {{1, 2}, {0, 3}, {1, 4}}, 0},
        {"along the ray, entering and leaving on one side", {{1, 2}, {0, 3}, {0, 5}, {1, 6}}, 0},
        {"along the ray, crossing over", {{1, 2}, {0, 3}, {0, 5}, {-1, 6}}, 1},
        {"an edge along the ray alone", {{0, 3}, {0, 5}}, 0},
        {"an edge of no length on the ray", {{0, 3}, {0, 3}}, 0},
        {"an edge with a NaN end", {{-1, 3}, {std::nanf(""), 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int count = 0;
        for (std::size_t i = 0; i + 1 < c.chain.size(); ++i) {
            const Vertex u(c.chain[i].first, c.chain[i].second, 0);
            const Vertex n(c.chain[i + 1].first, c.chain[i + 1].second, 0);
            count += ray->crosses(u, n) ? 1 : 0;
        }
        EXPECT_EQ(count, c.crossings);
    }
}

TEST(NormalRay, NoRayWithoutAFirstEdge) {
    std::unique_ptr<Contour> flat(test::makeRing({{2, 2}, {2, 2}, {5, 7}}));
    EXPECT_FALSE(NormalRay::ofFirstEdge(*flat));
    Contour empty;
    EXPECT_FALSE(NormalRay::ofFirstEdge(empty));
    std::unique_ptr<Contour> huge(test::makeRing({{INFINITY, 0}, {1, 0}, {5, 7}}));
    EXPECT_FALSE(NormalRay::ofFirstEdge(*huge));
}

} // namespace
} // namespace vek
