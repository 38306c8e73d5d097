/*
 * Computes planar geometry in single-precision floats: vectors, angles, boxes, lines and the
 * crossings of lines with segments. The functions share no state; results come back by value or
 * through reference parameters, and the clipping and crossing functions write their points only on
 * success. Clipping a line to the working area runs through the general rectangle clip, which
 * turns the line into a long segment and tests it against each side with the line-equation
 * crossing test. That test in turn builds its slopes and intercepts with lineThroughPoints.
 */
#include "geometry/Primitives.hpp"

#include "base/Constants.hpp"
#include "base/LayerParams.hpp"
#include "base/Rounding.hpp"
#include "geometry/LineClip.hpp"
#include "geometry/SegmentCrossing.hpp"

#include <cmath>

namespace vek {

namespace {

// Ends of the long segment that stands for a whole line when it is clipped, mm: a little
// beyond ten working areas, so every line that meets the area crosses its sides.
constexpr float CLIP_REACH = 100010.0f;

// Raster crossings within this distance of an edge end are taken at the end, mm.
constexpr float RASTER_END_TOLERANCE = 0.0001f;

// Strict comparisons: a coordinate equal to a bound leaves it as it is.
template <typename Point> void widenBox(const Point& p, BoundingBox& box) {
    // Lower and upper bounds are tested independently, so one point can move both. A NaN
    // coordinate compares false and moves neither.
    if (p.x < box.minX) box.minX = p.x;
    if (p.y < box.minY) box.minY = p.y;
    if (p.z < box.minZ) box.minZ = p.z;
    if (p.x > box.maxX) box.maxX = p.x;
    if (p.y > box.maxY) box.maxY = p.y;
    if (p.z > box.maxZ) box.maxZ = p.z;
}

} // namespace

// A comparison with NaN is false, so b comes back whenever either argument is NaN; the order of
// the arguments matters then.
float maxOf(float a, float b) {
    return a > b ? a : b;
}
float minOf(float a, float b) {
    return a < b ? a : b;
}
float maxOf(float a, float b, float c, float d) {
    return maxOf(maxOf(maxOf(a, b), c), d);
}
float minOf(float a, float b, float c, float d) {
    return minOf(minOf(minOf(a, b), c), d);
}

float normaliseAngle(float a) {
    return normaliseAngleValue(a);
}

Vector3 vectorBetween(const Vector3& a, const Vector3& b) {
    return Vector3(b.x - a.x, b.y - a.y, b.z - a.z);
}

Vector3 vectorBetween(const Vertex& a, const Vertex& b) {
    return Vector3(b.x - a.x, b.y - a.y, b.z - a.z);
}

float dot(const Vector3& u, const Vector3& v) {
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

Vector3 cross(const Vector3& u, const Vector3& v) {
    return Vector3(u.y * v.z - v.y * u.z, u.z * v.x - v.z * u.x, u.x * v.y - u.y * v.x);
}

float length(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// v must not have zero length, since each component is divided by it.
Vector3 normalised(const Vector3& v) {
    const float l = length(v);
    return Vector3(v.x / l, v.y / l, v.z / l);
}

Vector3 scaled(const Vector3& v, float k) {
    return Vector3(k * v.x, k * v.y, k * v.z);
}

Vector3 scaledComponents(const Vector3& v, const Vector3& f) {
    return Vector3(v.x * f.x, v.y * f.y, v.z * f.z);
}

// Float error can push the cosine of parallel vectors just past 1, where acos is undefined;
// rounding first brings 1.0000001 back to 1. Both vectors need a non-zero length.
float angleBetween(const Vector3& u, const Vector3& v) {
    const float c = roundDecimals(dot(u, v) / (length(u) * length(v)), ROUND_DECIMALS);
    return roundDecimals(std::acos(c), 5);
}

Vertex scaled(const Vertex& p, float k) {
    return Vertex(k * p.x, k * p.y, k * p.z);
}

Vertex scaledComponents(const Vertex& p, const Vector3& f) {
    return Vertex(p.x * f.x, p.y * f.y, p.z * f.z);
}

Vertex rotatedAboutOrigin(const Vertex& p, float theta) {
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    return Vertex(c * p.x - s * p.y, s * p.x + c * p.y, 0.0f);
}

void extendBox3D(const Vertex& p, BoundingBox& box) {
    widenBox(p, box);
}

void extendBox3D(const Vector3& p, BoundingBox& box) {
    widenBox(p, box);
}

// atan2 answers in -π..π, so negative angles are lifted by a full turn before the quarter turn is
// applied. The result is not wrapped again: an edge pointing straight down has phi = 3π/2 and its
// left normal comes out as 2π, not 0.
float edgeNormalAngle(NormalSide side, const Vertex& a, const Vertex& b) {
    float phi = std::atan2(b.y - a.y, b.x - a.x);
    if (phi < 0) phi += TWO_PI;
    return side == NormalSide::Left ? phi + HALF_PI : phi - HALF_PI;
}

// phi is both input and output: it is stepped before the point is taken, so the first call returns
// the point one step past the starting angle.
Vertex arcPoint(const Vertex& centre, float r, float& phi, float step) {
    phi = phi - step;
    return {centre.x + r * std::cos(phi), centre.y + r * std::sin(phi), centre.z};
}

// Uses the line in the form Ax + By + C = 0, which needs no slope and so handles vertical lines
// too. For a = (0, 0), b = (4, 0), p = (1, 3): A = 0, B = 4, C = 0, giving 12 / 4 = 3.
float pointLineDistance(const Vertex& a, const Vertex& b, const Vertex& p) {
    const float A = a.y - b.y;
    const float B = b.x - a.x;
    const float C = b.y * a.x - a.y * b.x;
    const float denominator = std::sqrt(A * A + B * B);
    if (denominator == 0.0f) return FAR;
    return std::fabs(A * p.x + B * p.y + C) / denominator;
}

bool isRightTurn(const Vector3& u, const Vector3& v) {
    return cross(u, v).z < 0;
}

Line lineThroughPoints(const Vertex& a, const Vertex& b) {
    // Coincident points end here as a vertical line, because x is compared first.
    if (a.x == b.x) return {LineKind::Vertical, a.x, a.x};
    if (a.y == b.y) return {LineKind::Horizontal, 0.0f, a.y};
    const float m = (b.y - a.y) / (b.x - a.x);
    return {LineKind::General, m, a.y - m * a.x};
}

Line perpendicularBisector(const Vertex& a, const Vertex& b) {
    if (a.x == b.x && a.y != b.y) return {LineKind::Horizontal, 0.0f, (a.y + b.y) / 2};
    if (a.y == b.y && a.x != b.x) return {LineKind::Vertical, (a.x + b.x) / 2, 0.0f};
    const float mx = (a.x + b.x) / 2;
    const float my = (a.y + b.y) / 2;
    // The negative reciprocal of the edge's slope. For a = (0, 0) and b = (2, 4) the midpoint is
    // (1, 2), m = -2 / 4 = -0.5 and the intercept is 2.5.
    const float m = (a.x - b.x) / (b.y - a.y);
    return {LineKind::General, m, my - m * mx};
}

float interceptAtAngle(const Vertex& p, float alpha) {
    // tan of these two floats is a huge finite number rather than infinity, so the vertical
    // directions are caught by exact comparison.
    if (alpha == HALF_PI || alpha == THREE_HALVES_PI) return FAR;
    return p.y - std::tan(alpha) * p.x;
}

int clipLineToWorkArea(float m, float b, Vertex& P, Vertex& Q) {
    const float h = WORK_HALF_SIDE;
    return clipLineToRect(m, b, CLIP_REACH, -CLIP_REACH, {-h, -h, h, h}, P, Q);
}

int clipLineToRect(float m, float b, float fromX, float toX, const ClipRect& rect, Vertex& P,
                   Vertex& Q) {
    const Vertex from(fromX, b + fromX * m, 0.0f);
    const Vertex to(toX, b + toX * m, 0.0f);
    const Vertex corners[4] = {{rect.minX, rect.minY, 0},
                               {rect.maxX, rect.minY, 0},
                               {rect.maxX, rect.maxY, 0},
                               {rect.minX, rect.maxY, 0}};
    Vertex found[2];
    int count = 0;
    // P and Q follow the order of the sides, not the direction of the line. With m = -1 and b = 0
    // on a square centred on the origin, the bottom and right sides both report the lower right
    // corner, and the search stops there.
    for (int side = 0; side < 4 && count < 2; ++side) {
        Vertex x;
        if (segmentIntersectionByLines(from, to, corners[side], corners[(side + 1) % 4], x))
            found[count++] = x;
    }
    if (count == 2) {
        P = found[0];
        Q = found[1];
    }
    return count;
}

bool lineSegmentIntersection(float m, float c, const Vertex& a, const Vertex& b, Vertex& P) {
    // x0 is where the raster line meets y = 0, hence the need for a non-zero slope.
    const float x0 = -c / m;
    const float x =
        (a.x * b.y - b.x * a.y - m * x0 * (b.x - a.x)) / (m * (a.x - b.x) + (b.y - a.y));
    const float y = m * (x - x0);
    // `!(t >= 0)` rather than `t < 0`: a line parallel to the edge gives an undefined t,
    // which is no crossing.
    if (std::fabs(x - b.x) <= RASTER_END_TOLERANCE) {
        // Near b.x the ratio in x would divide by almost nothing, so y decides, as it must for a
        // vertical edge. If y is near b.y as well, the crossing is at b and is accepted without a
        // ratio.
        if (std::fabs(y - b.y) > RASTER_END_TOLERANCE) {
            const float t = roundDecimals((a.y - y) / (y - b.y), ROUND_DECIMALS);
            if (!(t >= 0)) return false;
        }
    } else {
        // t is the ratio in which the crossing divides a–b, negative outside the edge. With a.x =
        // 0 and b.x = 4, x = 1 gives 1/3 and x = 5 gives -5. Rounding turns a tiny negative t just
        // before a into zero, which counts as on the edge.
        const float t = roundDecimals((a.x - x) / (x - b.x), ROUND_DECIMALS);
        if (!(t >= 0)) return false;
    }
    P = Vertex(x, y, 0.0f);
    return true;
}

bool segmentIntersection(const Vertex& p1, const Vertex& p2, const Vertex& p3, const Vertex& p4,
                         Vertex& P) {
    float X = 0;
    float Y = 0;
    if (!segmentCrossing(p1, p2, p3, p4, X, Y)) return false;
    P = Vertex(roundDecimals(X, ROUND_DECIMALS), roundDecimals(Y, ROUND_DECIMALS),
               roundDecimals(p1.z, ROUND_DECIMALS));
    return true;
}

bool segmentIntersectionByLines(const Vertex& p1, const Vertex& p2, const Vertex& p3,
                                const Vertex& p4, Vertex& P) {
    const bool firstVertical = p1.x == p2.x;
    const bool secondVertical = p3.x == p4.x;
    if (firstVertical && secondVertical) return false;
    if (p1.y == p2.y && p3.y == p4.y) return false;
    float X = 0;
    float Y = 0;
    if (firstVertical) {
        const Line l = lineThroughPoints(p3, p4);
        // The vertical segment has no slope, so it supplies X and the other segment's line
        // supplies Y.
        X = p1.x;
        Y = l.first * X + l.second;
        if (!between(Y, p1.y, p2.y) || !between(X, p3.x, p4.x)) return false;
    } else if (!secondVertical) {
        const Line l1 = lineThroughPoints(p1, p2);
        const Line l2 = lineThroughPoints(p3, p4);
        X = (l1.second - l2.second) / (l2.first - l1.first);
        Y = l1.second + l1.first * X;
        const auto r = [](float v) { return roundDecimals(v, ROUND_DECIMALS); };
        X = r(X);
        Y = r(Y);
        // The ends are rounded like the crossing, so a touch at an end is not lost to float error:
        // a computed 2.00003 and an end at 2 both become 2.
        if (!between(Y, r(p1.y), r(p2.y)) || !between(Y, r(p3.y), r(p4.y))) return false;
        if (!between(X, r(p1.x), r(p2.x)) || !between(X, r(p3.x), r(p4.x))) return false;
    } else {
        const Line l = lineThroughPoints(p1, p2);
        X = p3.x;
        Y = l.first * X + l.second;
        if (!between(Y, p3.y, p4.y) || !between(X, p1.x, p2.x)) return false;
    }
    P = Vertex(X, Y, 0.0f);
    return true;
}

} // namespace vek
