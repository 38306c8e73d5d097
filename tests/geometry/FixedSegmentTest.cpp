/*
 * Checks FixedSegment and leftSideParity against plain calculations of the same answers, so that
 * neither can drift by even a rounding step. Segment sets go through expectSameAnswers, which
 * prepares each first segment once and tries every second segment on it, next to
 * segmentIntersectionByLines. Contour lists go through expectSameParity, which compares
 * leftSideParity with plainParity, a count of ray crossings edge by edge. Both helpers also demand
 * at least one crossing or one decided answer, because two forms that reject everything would
 * agree as well.
 */
#include "geometry/FixedSegment.hpp"

#include "base/Rounding.hpp"
#include "geometry/ContourOps.hpp"
#include "geometry/NormalRay.hpp"
#include "geometry/Primitives.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace vek {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

struct Segment {
    Vertex a, b;
};

// The prepared segment must answer exactly as the plain intersection: same verdict, same
// bits of the crossing.
void expectSameAnswers(const std::vector<Segment>& firsts, const std::vector<Segment>& seconds) {
    int crossings = 0;
    for (const Segment& f : firsts) {
        const FixedSegment fixed(f.a, f.b);
        for (const Segment& s : seconds) {
            // Both results start at -1, so the z of 0 expected below shows that crosses wrote the
            // point itself.
            Vertex plain(-1, -1, -1), fast(-1, -1, -1);
            const bool p = segmentIntersectionByLines(f.a, f.b, s.a, s.b, plain);
            const bool q = fixed.crosses(s.a, s.b, fast);
            // A failed ASSERT leaves only this helper; a calling test that loops over bases or
            // ranges goes on with its next set.
            ASSERT_EQ(p, q) << "(" << f.a.x << "," << f.a.y << ")-(" << f.b.x << "," << f.b.y
                            << ") against (" << s.a.x << "," << s.a.y << ")-(" << s.b.x << ","
                            << s.b.y << ")";
            if (!p) continue;
            ++crossings;
            // Comparing bit patterns tells 0.0 from -0.0 and lets a NaN match an identical NaN,
            // neither of which a float comparison would do.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(plain.x), std::bit_cast<std::uint32_t>(fast.x));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(plain.y), std::bit_cast<std::uint32_t>(fast.y));
            EXPECT_EQ(fast.z, 0.0f);
        }
    }
    EXPECT_GT(crossings, 0); // the sets are meant to cross somewhere
}

// Every segment between points of a small integer grid: ties, touching ends, shared
// vertices, collinear overlaps, axis-parallel pairs and zero-length segments.
TEST(FixedSegment, SameAsPlainOnAGrid) {
    // Index a stands for the point (a % 4, a / 4), so 7 is (3, 1). The 16 × 16 pairs give 256
    // segments, each present in both directions, and a == b gives the zero-length ones.
    std::vector<Segment> all;
    for (int a = 0; a < 16; ++a)
        for (int b = 0; b < 16; ++b)
            all.push_back({Vertex(static_cast<float>(a % 4), static_cast<float>(a / 4)),
                           Vertex(static_cast<float>(b % 4), static_cast<float>(b / 4))});
    expectSameAnswers(all, all);
}

// Second segments whose ends lie just beyond an end of the first, by less and by more
// than the 4-decimal rounding bridges, at small and at working-area magnitudes.
TEST(FixedSegment, SameAsPlainJustBeyondTheEnds) {
    const std::vector<float> offsets = {0,       1e-5f, 4e-5f,   4.9e-5f, 5e-5f,  5.1e-5f,
                                        6e-5f,   1e-4f, 1.5e-4f, 2e-4f,   5e-4f,  1e-3f,
                                        1.2e-3f, 2e-3f, -1e-5f,  -5e-5f,  -1e-4f, -1e-3f};
    // Float spacing grows with the base: about 1e-6 at 10, 0.00012 at 1234.5 and 0.00098 at
    // 9999.9. At 9999.9 an offset of 1e-4 is therefore lost in the sum and the point falls exactly
    // on the end, while 1.2e-3 moves it by one float step.
    for (float base : {10.0f, 1234.5f, 9999.9f, -10000.0f}) {
        SCOPED_TRACE(base);
        // Every first segment has one end at (base, base), the point the offsets are measured
        // from: as the last end of a slanted, a horizontal and a vertical segment, and as the
        // first end of another slanted one.
        const std::vector<Segment> firsts = {
            {Vertex(base - 7, base - 3), Vertex(base, base)},
            {Vertex(base, base), Vertex(base - 5, base - 1)},
            {Vertex(base - 5, base), Vertex(base, base)},
            {Vertex(base, base - 5), Vertex(base, base)},
        };
        std::vector<Segment> seconds;
        for (float dx : offsets)
            for (float dy : offsets) {
                const float x = base + dx;
                const float y = base + dy;
                // The 0.00002 tilt makes a line almost but not exactly vertical near 10. At the
                // larger bases it is below half a float step, so the segment becomes exactly
                // vertical.
                seconds.push_back({Vertex(x, y - 3), Vertex(x + 0.00002f, y + 3)});
                seconds.push_back({Vertex(x - 3, y), Vertex(x + 3, y + 0.00002f)});
                seconds.push_back({Vertex(x, y - 3), Vertex(x, y + 3)});
                seconds.push_back({Vertex(x - 3, y), Vertex(x + 3, y)});
                seconds.push_back({Vertex(x, y), Vertex(x + 2, y + 1)});
                seconds.push_back({Vertex(x + 1, y - 2), Vertex(x, y)});
            }
        expectSameAnswers(firsts, seconds);
    }
}

TEST(FixedSegment, SameAsPlainOnRandomSegments) {
    std::mt19937 rng(20240611);
    // Integers scaled to 1e-4 mm so coordinates land on the rounding grid and just off it.
    auto coordinate = [&](int range) {
        // k is uniform over -range to range. The largest range, 100000000, reaches ±10000 mm, and
        // 2 * range + 1 still fits an int.
        const int k = static_cast<int>(rng() % static_cast<unsigned>(2 * range + 1)) - range;
        return static_cast<float>(k) * 0.0001f + ((rng() % 3 == 0) ? 0.00003f : 0.0f);
    };
    for (int range : {200, 50000, 100000000}) {
        SCOPED_TRACE(range);
        std::vector<Segment> segments;
        for (int i = 0; i < 300; ++i) {
            Vertex a(coordinate(range), coordinate(range));
            Vertex b(coordinate(range), coordinate(range));
            if (i % 5 == 1) b.x = a.x; // vertical
            if (i % 5 == 2) b.y = a.y; // horizontal
            segments.push_back({a, b});
        }
        expectSameAnswers(segments, segments);
    }
}

TEST(FixedSegment, SameAsPlainOnNonFiniteEnds) {
    // The ends at ±3e38 are finite, but their difference overflows to infinity. The last two
    // segments are plain diagonals meeting at (5, 5), which give the set an ordinary crossing.
    const std::vector<Segment> odd = {
        {Vertex(NaN, 0), Vertex(5, 5)},        {Vertex(0, NaN), Vertex(5, 5)},
        {Vertex(NaN, NaN), Vertex(NaN, NaN)},  {Vertex(INF, 0), Vertex(5, 5)},
        {Vertex(-INF, 1), Vertex(INF, 1)},     {Vertex(1, -INF), Vertex(1, INF)},
        {Vertex(3e38f, 1), Vertex(-3e38f, 2)}, {Vertex(0, 0), Vertex(10, 10)},
        {Vertex(0, 10), Vertex(10, 0)},
    };
    expectSameAnswers(odd, odd);
}

// The parity test as written: both rays against every edge with the plain intersection,
// then the normal ray when they decide.
ParityResult plainParity(const CursorList<Contour>& list, const Contour& c) {
    if (c.isOpen || c.start == nullptr || c.start->next == nullptr) return ParityResult::Undecided;
    const Vertex& a = *c.start;
    const Vertex& b = *c.start->next;
    const Vertex m((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
    const Line l = perpendicularBisector(a, b);
    Vertex p, q;
    if (l.kind == LineKind::Vertical) {
        p = Vertex(l.first, -10000, 0);
        q = Vertex(l.first, 10000, 0);
    } else if (clipLineToWorkArea(l.first, l.second, p, q) != 2) {
        return ParityResult::Undecided;
    }
    // Makes p the end on the left of a→b. For the edge (0, 0)-(12, 0), m is (6, 0) and p starts as
    // (6, -10000); the cross product is negative, so p becomes (6, 10000).
    if (cross(vectorBetween(a, b), vectorBetween(m, p)).z < 0) std::swap(p, q);
    // Both rays start at m, on the contour's own first edge, so -1 cancels that hit. For a lone
    // counter-clockwise square, left goes from -1 to 0 at its own edge and to 1 at the opposite
    // side, while right ends at 0.
    int left = -1, right = -1, across = 0;
    const std::optional<NormalRay> normal = NormalRay::ofFirstEdge(c);
    for (const Contour& k : list) {
        Vertex* u = k.start;
        if (u == nullptr) continue;
        do {
            Vertex* n = u->next;
            // An open chain ends here, after its existing edges have been counted.
            if (n == nullptr) break;
            Vertex x;
            if (segmentIntersectionByLines(m, p, *u, *n, x)) ++left;
            if (segmentIntersectionByLines(m, q, *u, *n, x)) ++right;
            if (normal && normal->crosses(*u, *n)) ++across;
            u = n;
        } while (u != k.start);
    }
    // A line cuts closed rings an even number of times, and the own edge is one of those cuts, so
    // left + right should be odd. An even sum is a sign that a ray met a vertex or ran along an
    // edge.
    if (left < 0 || right < 0 || (left + right) % 2 == 0) return ParityResult::Undecided;
    if (!normal) return left % 2 == 1 ? ParityResult::LeftInside : ParityResult::LeftOutside;
    return across % 2 == 1 ? ParityResult::LeftInside : ParityResult::LeftOutside;
}

// Every contour of the layer, entered at each of its vertices in turn.
void expectSameParity(CursorList<Contour>& layer) {
    int decided = 0;
    for (Contour& c : layer) {
        Vertex* first = c.start;
        do {
            const ParityResult fast = leftSideParity(layer, c);
            ASSERT_EQ(fast, plainParity(layer, c)) << c.start->x << "," << c.start->y;
            if (fast != ParityResult::Undecided) ++decided;
            // Moving start makes the next edge the one that plainParity bisects. The walk needs a
            // closed ring and puts start back where it was when it completes.
            c.start = c.start->next;
        } while (c.start != first);
    }
    EXPECT_GT(decided, 0);
}

TEST(FixedSegment, ParitySameAsPlainOnAxisAlignedLayers) {
    // Nested and side-by-side rectangles on a coarse grid: rays run through vertices and
    // along edges, so many answers are undecided.
    CursorList<Contour> layer;
    layer.append(test::makeRing({{0, 0}, {12, 0}, {12, 12}, {0, 12}}));
    // This ring and the fourth meet at (6, 6) and have sides on x = 6, which is also the bisector
    // of the first ring's bottom edge, so that ray runs along their edges.
    layer.append(test::makeRing({{2, 2}, {2, 6}, {6, 6}, {6, 2}}));
    layer.append(test::makeRing({{3, 3}, {5, 3}, {5, 5}, {3, 5}}));
    layer.append(test::makeRing({{6, 6}, {6, 10}, {10, 10}, {10, 6}}));
    layer.append(test::makeRing({{14, 0}, {20, 0}, {20, 4}, {17, 4}, {17, 8}, {14, 8}}));
    expectSameParity(layer);
}

TEST(FixedSegment, ParitySameAsPlainOnRandomStars) {
    std::mt19937 rng(7);
    CursorList<Contour> layer;
    for (int s = 0; s < 6; ++s) {
        std::vector<std::pair<float, float>> points;
        // Centres lie 30 apart and radii stay below 14, so the six stars cannot touch one another.
        const float cx = static_cast<float>(s % 3) * 30.0f;
        const float cy = static_cast<float>(s / 3) * 30.0f;
        const int n = 5 + static_cast<int>(rng() % 20);
        for (int i = 0; i < n; ++i) {
            const float phi = 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
            const float r = 4.0f + static_cast<float>(rng() % 1000) * 0.01f;
            points.emplace_back(roundDecimals(cx + r * std::cos(phi), 4),
                                roundDecimals(cy + r * std::sin(phi), 4));
        }
        // Reversing all but the first point turns every second star clockwise and keeps its start
        // vertex.
        if (s % 2 == 1) std::reverse(points.begin() + 1, points.end());
        layer.append(test::makeRing(points));
    }
    // A hole inside the first star and a contour crossing two others.
    layer.append(test::makeRing({{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}));
    layer.append(test::makeRing({{5, 25}, {35, 25}, {35, 27}, {5, 27}}));
    expectSameParity(layer);
}

} // namespace
} // namespace vek
