#include "geometry/ContourOps.hpp"
#include "geometry/Primitives.hpp"

#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

// The clean-up passes on fine tessellations, where removals one after another could walk
// the contour away from the vertices they remove.

namespace vek {
namespace {

using Points = std::vector<std::pair<float, float>>;

float round4(double v) {
    return static_cast<float>(std::round(v * 10000.0) / 10000.0);
}

// n vertices counter-clockwise on a circle, 4 decimals.
Points circle(double r, int n) {
    Points p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        p.emplace_back(round4(r * std::cos(a)), round4(r * std::sin(a)));
    }
    return p;
}

// A symmetric aerofoil of the given chord and 6 % thickness (3.24 mm on 54 mm), n vertices
// per side spaced more closely at the nose and the tail, counter-clockwise from the tail.
Points aerofoil(double chord, int n) {
    const auto half = [&](double x) {
        const double t = x / chord;
        return 0.06 / 0.2 * chord *
               (0.2969 * std::sqrt(t) - 0.1260 * t - 0.3516 * t * t + 0.2843 * t * t * t -
                0.1036 * t * t * t * t);
    };
    Points p;
    for (int i = 0; i < n; ++i) { // lower side, tail to nose
        const double x = chord * 0.5 * (1 + std::cos(M_PI * i / n));
        p.emplace_back(round4(x), round4(-half(x)));
    }
    for (int i = 0; i < n; ++i) { // upper side, nose to tail
        const double x = chord * 0.5 * (1 - std::cos(M_PI * i / n));
        p.emplace_back(round4(x), round4(half(x)));
    }
    return p;
}

double distanceToSegment(const std::pair<float, float>& p, const std::pair<float, float>& a,
                         const std::pair<float, float>& b) {
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.first - a.first) * dx + (p.second - a.second) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.first + t * dx - p.first, a.second + t * dy - p.second);
}

// The largest distance from a vertex of `before` to the ring `after`.
double largestDeviation(const Points& before, const Points& after) {
    double worst = 0;
    for (const auto& p : before) {
        double best = INFINITY;
        for (std::size_t i = 0; i < after.size(); ++i)
            best = std::min(best, distanceToSegment(p, after[i], after[(i + 1) % after.size()]));
        worst = std::max(worst, best);
    }
    return worst;
}

// For every vertex of `before` that the pass removed, pred(t, w, q) with t and q the ends of
// the edge of `after` that replaced it; `after` keeps vertices of `before` in ring order.
template <typename Pred>
::testing::AssertionResult removedVerticesSatisfy(const Points& before, const Points& after,
                                                  Pred pred) {
    std::size_t offset = 0;
    while (offset < before.size() && before[offset] != after[0])
        ++offset;
    std::vector<std::size_t> kept;
    for (std::size_t k = 0; k < before.size() && kept.size() < after.size(); ++k) {
        const std::size_t i = (offset + k) % before.size();
        if (before[i] == after[kept.size()]) kept.push_back(i);
    }
    if (kept.size() != after.size()) return ::testing::AssertionFailure() << "not a subset";
    for (std::size_t e = 0; e < kept.size(); ++e) {
        const std::size_t to = kept[(e + 1) % kept.size()];
        const Vertex t(before[kept[e]].first, before[kept[e]].second);
        const Vertex q(before[to].first, before[to].second);
        for (std::size_t i = (kept[e] + 1) % before.size(); i != to; i = (i + 1) % before.size()) {
            const Vertex w(before[i].first, before[i].second);
            if (!pred(t, w, q))
                return ::testing::AssertionFailure()
                       << "(" << w.x << ", " << w.y << ") between (" << t.x << ", " << t.y
                       << ") and (" << q.x << ", " << q.y << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(CleanUpDrift, FineCircleStaysWithinTheDistance) {
    const Points before = circle(20, 16000);
    std::unique_ptr<Contour> c(test::makeRing(before));
    removeFlatVertices(*c, 0.001f);
    const Points after = test::ringPoints(*c);
    EXPECT_TRUE(removedVerticesSatisfy(before, after,
                                       [](const Vertex& t, const Vertex& w, const Vertex& q) {
                                           return pointLineDistance(q, t, w) < 0.001f;
                                       }));
    // Measured exactly; the pass's float line distance is good to a few 1e-5 mm here.
    EXPECT_LT(largestDeviation(before, after), 0.001 + 5e-5) << after.size() << " vertices";
}

// A vertex removed right after start is checked again when start goes at the end of the
// walk: along a gentle arc that starts mid-way, the removals on either side of start do
// not add up.
TEST(CleanUpDrift, RemovalsAroundStartDoNotAddUp) {
    Points ring = circle(20, 16000);
    std::rotate(ring.begin(), ring.begin() + 4000, ring.end());
    std::unique_ptr<Contour> c(test::makeRing(ring));
    removeFlatVertices(*c, 0.001f);
    EXPECT_LT(largestDeviation(ring, test::ringPoints(*c)), 0.001 + 5e-5);
}

// Along the aerofoil's long, gently curved sides the slope changes by far less than 1° from
// one vertex to the next; every vertex removed must still turn by less than 1° between the
// ends of the edge that replaced it.
TEST(CleanUpDrift, ThinAerofoilTurnsLessThanTheAngleAtEveryRemovedVertex) {
    for (int n : {100, 400, 2000}) {
        SCOPED_TRACE(n);
        const Points before = aerofoil(54, n);
        std::unique_ptr<Contour> c(test::makeRing(before));
        removeStraightVertices(*c, 1);
        EXPECT_TRUE(removedVerticesSatisfy(
            before, test::ringPoints(*c), [](const Vertex& t, const Vertex& w, const Vertex& q) {
                const float a = (q.y - w.y) / (q.x - w.x);
                const float b = (t.y - w.y) / (t.x - w.x);
                return !(std::fabs(std::atan(a) - std::atan(b)) >= 0.017453292f);
            }));
    }
}

// Where nothing drifts, the passes remove what they always did: coarse polygons (a vertex
// removed now and then) come out vertex for vertex as the single-vertex tests give.
TEST(CleanUpDrift, CoarsePolygonsLoseTheSameVertices) {
    // A 64-gon of radius 20 with a vertex put on the middle of every edge: each middle one
    // lies on its chord (it goes) and the corners turn by 5.6° (they stay).
    Points coarse;
    const Points corners = circle(20, 64);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        coarse.push_back(a);
        coarse.emplace_back(round4((double(a.first) + b.first) / 2),
                            round4((double(a.second) + b.second) / 2));
    }
    std::unique_ptr<Contour> flat(test::makeRing(coarse));
    removeFlatVertices(*flat, 0.001f);
    EXPECT_EQ(test::ringPoints(*flat), corners);
    std::unique_ptr<Contour> straight(test::makeRing(coarse));
    removeStraightVertices(*straight, 1);
    EXPECT_EQ(test::ringPoints(*straight), corners);
}

// The slice contours' form of the straight pass also bounds the distance: on a large, finely
// divided arc the angle alone lets a chord cut several micrometres into the material; with
// the bound no removed vertex lies 0.001 mm off its new edge, and the ring keeps its area.
TEST(CleanUpDrift, BoundedStraightPassKeepsLargeArcsWithinTheDistance) {
    const Points before = circle(60, 4000); // 0.09° per vertex
    std::unique_ptr<Contour> angleOnly(test::makeRing(before));
    removeStraightVertices(*angleOnly, 1);
    EXPECT_GT(largestDeviation(before, test::ringPoints(*angleOnly)), 0.002);

    std::unique_ptr<Contour> bounded(test::makeRing(before));
    removeStraightVertices(*bounded, 1, 0.001f);
    const Points after = test::ringPoints(*bounded);
    EXPECT_LT(after.size(), before.size() / 2);
    EXPECT_LT(largestDeviation(before, after), 0.001 + 5e-5);
    std::unique_ptr<Contour> whole(test::makeRing(before));
    EXPECT_NEAR(signedArea(bounded.get()), signedArea(whole.get()), 1e-4 * 3.1416 * 3600);
}

} // namespace
} // namespace vek
