#pragma once

#include "base/ScanLine.hpp"
#include "base/Vertex.hpp"

#include <cmath>

namespace vek {

// Sentinel for an infinite slope or distance and for an unset extreme (mm or unitless).
inline constexpr float FAR = 1e8f;
// Half side of the square working area centred on the origin, mm.
inline constexpr float WORK_HALF_SIDE = 10000.0f;

// Planar primitives. Lengths in mm (single precision), angles in radians counter-clockwise
// from +x. Planar work uses x and y; a result vertex takes the z of the first input vertex
// unless stated otherwise. Degenerate inputs give the fixed answers stated with each.

float maxOf(float a, float b);
float minOf(float a, float b);
float maxOf(float a, float b, float c, float d); // folded left to right
float minOf(float a, float b, float c, float d);

// While a ≥ 6.2831853 or a < 0, add or subtract 6.2831855; never loops on huge or
// non-finite angles (those give 0).
float normaliseAngle(float a);

Vector3 vectorBetween(const Vector3& a, const Vector3& b); // b - a
Vector3 vectorBetween(const Vertex& a, const Vertex& b);   // b - a
float dot(const Vector3& u, const Vector3& v);
Vector3 cross(const Vector3& u, const Vector3& v);
float length(const Vector3& v);
Vector3 normalised(const Vector3& v);
Vector3 scaled(const Vector3& v, float k);
Vector3 scaledComponents(const Vector3& v, const Vector3& f);
// acos of the cosine rounded to 4 decimals, itself rounded to 5 decimals; 0..π.
float angleBetween(const Vector3& u, const Vector3& v);

// The planar distance of any two points with x and y (vertices, ring nodes), in floats.
template <typename P, typename Q> float distance2D(const P& a, const Q& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}
Vertex scaled(const Vertex& p, float k);
Vertex scaledComponents(const Vertex& p, const Vector3& f);
Vertex rotatedAboutOrigin(const Vertex& p, float theta); // z' = 0
void extendBox3D(const Vertex& p, BoundingBox& box);     // strict comparisons
void extendBox3D(const Vector3& p, BoundingBox& box);    // strict comparisons

enum class NormalSide { Left, Right };
// Direction of the normal of edge a→b: its angle in [0, 2π) plus or minus π/2.
float edgeNormalAngle(NormalSide side, const Vertex& a, const Vertex& b);
// phi -= step; returns the point on the circle of radius r round centre at phi.
// Successive calls walk clockwise.
Vertex arcPoint(const Vertex& centre, float r, float& phi, float step);
// Distance from p to the line through a and b; FAR when a and b coincide exactly.
float pointLineDistance(const Vertex& a, const Vertex& b, const Vertex& p);
// The z of cross(u, v) is negative; collinear is not a right turn.
bool isRightTurn(const Vector3& u, const Vector3& v);

enum class LineKind { General = 0, Horizontal = 1, Vertical = 2 };
// Slope-intercept line: general (m, b), horizontal (0, y), vertical (x, depends).
struct Line {
    LineKind kind = LineKind::General;
    float first = 0;
    float second = 0;
};
// Exact float equality, x tested before y.
Line lineThroughPoints(const Vertex& a, const Vertex& b);
Line perpendicularBisector(const Vertex& a, const Vertex& b);
// FAR when alpha is bit for bit the float π/2 or 3π/2; else p.y - tan(alpha)·p.x.
float interceptAtAngle(const Vertex& p, float alpha);
// Crossings of the line y = m·x + b with the sides of the working square (bottom, right,
// top, left), stopping at two. Returns how many were found; P and Q are written only
// when that is 2. A line through a corner meets it on both sides (P = Q).
int clipLineToWorkArea(float m, float b, Vertex& P, Vertex& Q);
// Raster line of slope m ≠ 0 and intercept c against segment a–b; both ends count as on
// it, and a crossing within 0.0001 of b is b. A segment parallel to the line, or on it,
// is never crossed. On success P = (x, y, 0).
bool lineSegmentIntersection(float m, float c, const Vertex& a, const Vertex& b, Vertex& P);
// Segment p1–p2 against p3–p4, for offsetting and pass merging: snaps each coordinate of
// the crossing to an end's (p4, p3, p2, p1 in turn) within 0.0001 inclusive, touching ends
// count, collinear and parallel pairs never cross. On success P = (X, Y, p1.z) rounded to
// 4 decimals.
bool segmentIntersection(const Vertex& p1, const Vertex& p2, const Vertex& p3, const Vertex& p4,
                         Vertex& P);
// Segment p1–p2 against p3–p4 through their line equations, for parity tests, clipping,
// slicing, support and ordering. Two vertical or two horizontal segments never cross;
// every between-test is inclusive. When neither segment is vertical the crossing and all
// four ends are rounded to 4 decimals before the tests; with a vertical one nothing is.
// On success P = (X, Y, 0).
bool segmentIntersectionByLines(const Vertex& p1, const Vertex& p2, const Vertex& p3,
                                const Vertex& p4, Vertex& P);

} // namespace vek
