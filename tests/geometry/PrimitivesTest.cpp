/*
 * Pins the numeric behaviour of plane geometry helpers: reducing angles, vector and line
 * calculations, clipping a line to the work area, and intersecting lines with segments. The tests
 * either make a few direct calls or walk a table of named cases. Computed coordinates are compared
 * exactly, so expected values must carry the same single-precision rounding as the results. The
 * two segment intersections share a case type and a checking helper but keep separate tables,
 * which probe how each one rounds a crossing near a segment's end.
 */
#include "geometry/Primitives.hpp"

#include "base/LayerParams.hpp"
#include "base/Rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vek {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

// An aggregate, so the case tables can write a point as a brace pair, and {} stands for (0, 0)
// where a case expects no point.
struct Point {
    float x, y;
};

Vertex at(Point p) {
    return Vertex(p.x, p.y, 0.0f);
}

// A pair of segments and the crossing expected of one of the two segment intersections.
struct SegmentCase {
    std::string name;
    Point p1, p2, p3, p4;
    bool crosses;
    Point expected; // read only when crosses
};

// The ASSERT leaves just this helper when found is wrong, so the caller's loop still runs the
// remaining cases. The trace puts the case name into each failure message. z is not compared here.
void expectCrossing(const SegmentCase& c, bool found, const Vertex& x) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(found, c.crosses);
    if (!c.crosses) return;
    EXPECT_EQ(x.x, c.expected.x);
    EXPECT_EQ(x.y, c.expected.y);
}

// The last expected value subtracts one turn at a time because each single-precision subtraction
// rounds; taking off 3 * TWO_PI at once could differ in the last bit and fail the exact
// comparison. A whole turn in either direction must give 0, not TWO_PI, since the range is half
// open.
TEST(NormaliseAngle, WholeTurnsOfSinglePrecisionTwoPi) {
    struct Case {
        float in, out;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {-1.0f, -1.0f + TWO_PI},
        {7.0f, 7.0f - TWO_PI},
        {TWO_PI, 0.0f},
        {-TWO_PI, 0.0f},
        {3.0f * TWO_PI + 0.5f, 3.0f * TWO_PI + 0.5f - TWO_PI - TWO_PI - TWO_PI},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normaliseAngle(c.in), c.out) << c.in;
}

// At 1e30 neighbouring floats lie much further apart than 2π, so subtracting one turn leaves the
// value unchanged and a loop that only subtracts turns would never end. NaN and the infinities
// have no meaningful remainder and must come back as 0.
TEST(NormaliseAngle, EndsOnHugeAndNonFiniteAngles) {
    for (float a : {1e30f, -1e30f, 3.4e38f, 1e8f, -1e7f, NaN, INF, -INF}) {
        const float r = normaliseAngle(a);
        EXPECT_TRUE(r >= 0.0f && r < TWO_PI) << a;
        EXPECT_EQ(r, normaliseAngleValue(a)) << a;
    }
    EXPECT_EQ(normaliseAngle(NaN), 0.0f);
    EXPECT_EQ(normaliseAngle(INF), 0.0f);
}

// Results are rounded too: π comes back as 3.14159 and π/2, 1.570796, as 1.5708, both at the fifth
// decimal. The lengths of the vectors must not matter, as the second and third checks use unequal
// ones.
TEST(AngleBetween, RoundedCosineAndAngle) {
    EXPECT_EQ(angleBetween(Vector3(1, 2, 3), Vector3(1, 2, 3)), 0.0f);
    EXPECT_EQ(angleBetween(Vector3(1, 0, 0), Vector3(-2, 0, 0)), 3.14159f);
    EXPECT_EQ(angleBetween(Vector3(0, 3, 0), Vector3(0, 0, 5)), 1.5708f);
    // The cosine is rounded first: 0.99999 becomes 1, so a small angle reads as none.
    EXPECT_EQ(angleBetween(Vector3(1, 0, 0), Vector3(1, 0.004f, 0)), 0.0f);
}

TEST(VectorOps, CrossAndTurns) {
    const Vector3 c = cross(Vector3(1, 2, 3), Vector3(4, 5, 6));
    EXPECT_EQ(c.x, -3.0f);
    EXPECT_EQ(c.y, 6.0f);
    EXPECT_EQ(c.z, -3.0f);
    // The sign of the cross product's z decides: (1, 0) with (0, -1) gives -1, a right turn, and
    // with (0, 1) gives +1. Equal and opposite vectors both give 0, which must not count as a
    // right turn.
    EXPECT_TRUE(isRightTurn(Vector3(1, 0, 0), Vector3(0, -1, 0)));
    EXPECT_FALSE(isRightTurn(Vector3(1, 0, 0), Vector3(0, 1, 0)));
    EXPECT_FALSE(isRightTurn(Vector3(1, 0, 0), Vector3(1, 0, 0)));
    EXPECT_FALSE(isRightTurn(Vector3(1, 0, 0), Vector3(-1, 0, 0)));
}

TEST(VertexOps, RotationDropsZAndBoxIsStrict) {
    const Vertex r = rotatedAboutOrigin(Vertex(2, 0, 7), 0.0f);
    EXPECT_EQ(r.x, 2.0f);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_EQ(r.z, 0.0f);

    // Limits grow from the zeros the box starts with, so minZ stays 0 after a point at z 0.5. A
    // box that has to fit points away from the origin tightly cannot start from this state.
    BoundingBox box; // all zero: a point at the origin changes nothing
    extendBox3D(Vertex(0, 0, 0), box);
    extendBox3D(Vertex(-1, 2, 0.5f), box);
    EXPECT_EQ(box.minX, -1.0f);
    EXPECT_EQ(box.maxY, 2.0f);
    EXPECT_EQ(box.maxZ, 0.5f);
    EXPECT_EQ(box.minZ, 0.0f);
}

TEST(EdgeNormalAngle, LeftAndRightOfTheEdge) {
    const Vertex o(0, 0);
    EXPECT_EQ(edgeNormalAngle(NormalSide::Left, o, Vertex(1, 0)), 1.5707964f);
    // The quarter turn is applied after the edge's angle is reduced and the sum is not reduced
    // again, so the right side of an edge at angle 0 gives -π/2 rather than 3π/2. Callers can
    // therefore receive values outside [0, 2π).
    EXPECT_EQ(edgeNormalAngle(NormalSide::Right, o, Vertex(1, 0)), -1.5707964f);
    // Downward edge: atan2 gives -π/2, brought into [0, 2π) before the quarter turn.
    EXPECT_EQ(edgeNormalAngle(NormalSide::Left, o, Vertex(0, -1)),
              -1.5707964f + 6.2831855f + 1.5707964f);
}

TEST(ArcPoint, StepsClockwiseAndKeepsCentreZ) {
    // phi is both input and output: it is first lowered by the step, π/2 - π/2 = 0, and the point
    // is then taken at the new angle, (10 + 2 * cos 0, 20 + 2 * sin 0) = (12, 20).
    float phi = 1.5707964f;
    const Vertex p = arcPoint(Vertex(10, 20, 3), 2.0f, phi, 1.5707964f);
    EXPECT_EQ(phi, 0.0f);
    EXPECT_EQ(p.x, 12.0f);
    EXPECT_EQ(p.y, 20.0f);
    EXPECT_EQ(p.z, 3.0f);
}

TEST(PointLineDistance, CoincidentEndsGiveFar) {
    // Coincident ends define no direction, so FAR is returned even though the distance to the
    // point itself would be finite. The other two checks show that the distance has no sign and
    // that one as small as 0.0005 is kept rather than rounded away.
    EXPECT_EQ(pointLineDistance(Vertex(1, 1), Vertex(1, 1), Vertex(5, 5)), FAR);
    EXPECT_EQ(pointLineDistance(Vertex(0, 0), Vertex(10, 0), Vertex(3, -4)), 4.0f);
    EXPECT_FLOAT_EQ(pointLineDistance(Vertex(10, 0), Vertex(0, 0), Vertex(5, 0.0005f)), 0.0005f);
}

TEST(Lines, ThroughPointsAndBisectorKinds) {
    struct Case {
        std::string name;
        Point a, b;
        bool bisector;
        LineKind kind;
        // Their meaning depends on kind. A general line holds slope and intercept: (1, 1) to (3,
        // 5) gives 2 and 1 - 2 * 1 = -1. A horizontal one holds 0 and its y. A vertical one holds
        // its x in first; second repeats x from lineThroughPoints but is 0 from
        // perpendicularBisector.
        float first, second;
    };
    const std::vector<Case> cases = {
        {"vertical", {3, 1}, {3, 5}, false, LineKind::Vertical, 3, 3},
        {"horizontal", {1, 4}, {6, 4}, false, LineKind::Horizontal, 0, 4},
        {"general", {1, 1}, {3, 5}, false, LineKind::General, 2, -1},
        {"coincident points are vertical", {2, 2}, {2, 2}, false, LineKind::Vertical, 2, 2},
        {"bisector of a vertical edge", {3, 1}, {3, 5}, true, LineKind::Horizontal, 0, 3},
        {"bisector of a horizontal edge", {1, 4}, {6, 4}, true, LineKind::Vertical, 3.5f, 0},
        {"bisector of a general edge", {0, 0}, {2, 2}, true, LineKind::General, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Line l = c.bisector ? perpendicularBisector(at(c.a), at(c.b))
                                  : lineThroughPoints(at(c.a), at(c.b));
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.first, c.first);
        EXPECT_EQ(l.second, c.second);
    }
    // Coincident points have no bisector: the slope is undefined and fails every test.
    EXPECT_TRUE(std::isnan(perpendicularBisector(Vertex(2, 2), Vertex(2, 2)).first));
}

TEST(InterceptAtAngle, OnlyTheExactQuarterTurnsAreVertical) {
    // The vertical angles have to be recognised by value: the tangent of the float nearest π/2 is
    // large but finite, so the formula y - tan(angle) * x would still yield a number.
    for (const Vertex& p : {Vertex(0, 0), Vertex(5, -3), Vertex(-1e4f, 1e4f)}) {
        EXPECT_EQ(interceptAtAngle(p, 1.5707964f), FAR);
        EXPECT_EQ(interceptAtAngle(p, 4.712389f), FAR);
    }
    // The offset is a ten-thousandth of a degree in radians. It is enough to leave the vertical
    // case and get an ordinary, very steep line; the nextafter check below shows that a single
    // float step already does so.
    const float nudged = 1.5707964f + 1.7453292e-6f;
    const float c = interceptAtAngle(Vertex(5, -3), nudged);
    EXPECT_TRUE(std::isfinite(c));
    EXPECT_EQ(c, -3.0f - std::tan(nudged) * 5.0f);
    EXPECT_NE(interceptAtAngle(Vertex(1, 0), std::nextafter(1.5707964f, 2.0f)), FAR);
    EXPECT_EQ(interceptAtAngle(Vertex(4, 7), 0.0f), 7.0f);
}

// The area reaches from -10000 to 10000 on both axes. The order of P and Q follows the sides,
// bottom before right, right before left, bottom before top, and two hits are enough. y = -x meets
// bottom and right at the same corner, so both points are (10000, -10000) and a count of 2 does
// not promise two distinct points.
TEST(ClipLineToWorkArea, SidesAndCorners) {
    struct Case {
        std::string name;
        float m, b;
        int count;
        Point p, q; // read only when count is 2
    };
    const std::vector<Case> cases = {
        {"diagonal: bottom then right", 1, 0, 2, {-10000, -10000}, {10000, 10000}},
        {"through a corner: met on two sides", -1, 0, 2, {10000, -10000}, {10000, -10000}},
        {"horizontal: right then left", 0, 5, 2, {10000, 5}, {-10000, 5}},
        {"touching the top left corner only", 1, 20000, 2, {-10000, 10000}, {-10000, 10000}},
        {"passing above the area", 0, 20000, 0, {}, {}},
        {"steep line: bottom then top", 1000, 0, 2, {-10, -10000}, {10, 10000}},
        {"undefined slope", NaN, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Distinct starting values show that P and Q keep their contents when the line misses the
        // area.
        Vertex P(7, 7, 7), Q(8, 8, 8);
        ASSERT_EQ(clipLineToWorkArea(c.m, c.b, P, Q), c.count);
        if (c.count != 2) {
            EXPECT_EQ(P.x, 7.0f);
            EXPECT_EQ(Q.x, 8.0f);
            continue;
        }
        EXPECT_EQ(P.x, c.p.x);
        EXPECT_EQ(P.y, c.p.y);
        EXPECT_EQ(Q.x, c.q.x);
        EXPECT_EQ(Q.y, c.q.y);
    }
}

// The line is unbounded and given as y = m * x + c, while the edge includes both its ends. For
// slope -2 and intercept 10, y = 0 is met at x = 5. An edge lying on the line has no single
// crossing and must report none, like a parallel one.
TEST(LineSegmentIntersection, RasterLineAgainstEdges) {
    struct Case {
        std::string name;
        float m, c;
        Point a, b;
        bool crosses;
        Point expected;
    };
    const std::vector<Case> cases = {
        {"crossing inside", 1, 0, {0, 5}, {10, 5}, true, {5, 5}},
        {"crossing at the start a", 1, 0, {5, 5}, {10, 6}, true, {5, 5}},
        {"crossing at the end b", 1, 0, {0, 3}, {3, 3}, true, {3, 3}},
        {"beyond the segment", 1, 0, {6, 5}, {10, 5}, false, {}},
        {"vertical edge, crossing", 1, 0, {5, 0}, {5, 10}, true, {5, 5}},
        {"vertical edge, missed", 1, 0, {5, 6}, {5, 10}, false, {}},
        {"parallel edge", 1, 0, {0, 1}, {10, 11}, false, {}},
        {"edge on the line", 1, 0, {0, 0}, {10, 10}, false, {}},
        {"negative slope with intercept", -2, 10, {0, 0}, {10, 0}, true, {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vertex x(9, 9, 9);
        ASSERT_EQ(lineSegmentIntersection(c.m, c.c, at(c.a), at(c.b), x), c.crosses);
        if (!c.crosses) continue;
        EXPECT_EQ(x.x, c.expected.x);
        EXPECT_EQ(x.y, c.expected.y);
        EXPECT_EQ(x.z, 0.0f);
    }
}

// The last three cases bracket the end tolerance. The segment from (5.0001, -5) to (5, 5) meets y
// = 0 at 5.00005 and is moved onto the end at 5, while a crossing at 5.0003 is refused. Collinear
// overlaps are refused, but segments that merely share an end do cross.
TEST(SegmentIntersection, SnapsTouchesAndRejectsCollinear) {
    const std::vector<SegmentCase> cases = {
        {"vertical across horizontal", {0, 0}, {10, 0}, {5, -5}, {5, 5}, true, {5, 0}},
        {"ends touch", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true, {10, 0}},
        {"start touches", {0, 0}, {10, 0}, {0, 0}, {-3, 7}, true, {0, 0}},
        {"diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
        {"rounded to 4 decimals", {0, 0}, {3, 1}, {1, -1}, {1, 1}, true, {1, 0.3333f}},
        {"collinear overlapping horizontals", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, {}},
        {"collinear overlapping verticals", {0, 0}, {0, 10}, {0, 5}, {0, 15}, false, {}},
        {"collinear diagonals, same vector", {0, 0}, {10, 10}, {5, 5}, {15, 15}, false, {}},
        {"collinear diagonals, other length", {0, 0}, {10, 10}, {5, 5}, {20, 20}, false, {}},
        {"parallel apart", {0, 0}, {10, 5}, {0, 1}, {10, 6}, false, {}},
        {"apart", {0, 0}, {10, 0}, {11, -5}, {11, 5}, false, {}},
        {"4.99995 snaps to the end at 5", {0, 0}, {10, 0}, {4.9999f, -5}, {5, 5}, true, {5, 0}},
        {"just past an end snaps onto it", {0, 0}, {5, 0}, {5.0001f, -5}, {5, 5}, true, {5, 0}},
        {"too far past an end", {0, 0}, {5, 0}, {5.0003f, -5}, {5.0003f, 5}, false, {}},
    };
    for (const SegmentCase& c : cases) {
        Vertex x(9, 9, 9);
        expectCrossing(c, segmentIntersection(at(c.p1), at(c.p2), at(c.p3), at(c.p4), x), x);
    }
}

// The four ends have different z values, so 1.2346 can come only from the first end of the first
// segment, 1.23456 rounded to four decimals; z is not interpolated along the segment.
TEST(SegmentIntersection, TakesTheFirstZRounded) {
    Vertex x;
    ASSERT_TRUE(segmentIntersection(Vertex(0, 0, 1.23456f), Vertex(10, 0, 9), Vertex(5, -5, 2),
                                    Vertex(5, 5, 3), x));
    EXPECT_EQ(x.z, 1.2346f);
}

// Rounding to four decimals comes before the end test for sloped or horizontal first segments:
// 10.00004 becomes 10 and lies on the end. With a vertical first segment the crossing at y
// 10.00003 stays past the end at 10 and is refused, so swapping the arguments can change the
// answer in such margins.
TEST(SegmentIntersectionByLines, InclusiveTestsAndAxisPairs) {
    const std::vector<SegmentCase> cases = {
        {"vertical against horizontal", {5, -5}, {5, 5}, {0, 0}, {10, 0}, true, {5, 0}},
        {"horizontal against vertical", {0, 0}, {10, 0}, {5, -5}, {5, 5}, true, {5, 0}},
        {"two overlapping verticals", {0, 0}, {0, 10}, {0, 5}, {0, 15}, false, {}},
        {"two overlapping horizontals", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, {}},
        {"diagonals", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
        {"ends touch", {0, 0}, {10, 10}, {10, 10}, {20, 0}, true, {10, 10}},
        {"vertical touching an end", {10, 0}, {10, 10}, {0, 0}, {10, 10}, true, {10, 10}},
        {"parallel", {0, 0}, {10, 10}, {0, 1}, {10, 11}, false, {}},
        {"collinear overlap", {0, 0}, {10, 10}, {5, 5}, {15, 15}, false, {}},
        {"a crossing 0.00004 past an end rounds onto it",
         {0, 0},
         {10, 0},
         {10.00003f, -5},
         {10.00005f, 5},
         true,
         {10, 0}},
        {"a vertical first segment is not rounded",
         {5, 0},
         {5, 10},
         {0, 10.00003f},
         {10, 10.00003f},
         false,
         {}},
        {"vertical second segment beyond the first",
         {0, 0},
         {10, 10},
         {11, 0},
         {11, 20},
         false,
         {}},
    };
    for (const SegmentCase& c : cases) {
        Vertex x(9, 9, 9);
        const bool found = segmentIntersectionByLines(at(c.p1), at(c.p2), at(c.p3), at(c.p4), x);
        expectCrossing(c, found, x);
        if (found) {
            EXPECT_EQ(x.z, 0.0f) << c.name;
        }
    }
}

// Comparisons with NaN are false, so range tests must accept a point when they hold; a test that
// rejects points when a comparison holds would let NaN through as a crossing.
TEST(SegmentIntersectionByLines, NaNEndsNeverCross) {
    Vertex x;
    EXPECT_FALSE(segmentIntersectionByLines(Vertex(NaN, NaN), Vertex(NaN, NaN), Vertex(0, 0),
                                            Vertex(10, 10), x));
    EXPECT_FALSE(segmentIntersectionByLines(Vertex(0, 0), Vertex(10, 10), Vertex(NaN, 0),
                                            Vertex(5, NaN), x));
    EXPECT_FALSE(
        segmentIntersection(Vertex(NaN, 0), Vertex(10, NaN), Vertex(0, 0), Vertex(10, 10), x));
}

} // namespace
} // namespace vek
