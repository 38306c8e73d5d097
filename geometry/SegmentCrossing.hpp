#pragma once

#include <cmath>

namespace vek {

// Crossings within this distance of a segment end are moved onto the end, mm.
inline constexpr float SNAP_TOLERANCE = 0.0001f;

// Inclusive at both ends; NaN is never between.
inline bool between(float v, float a, float b) {
    return (a < b ? a : b) <= v && v <= (a > b ? a : b);
}

// v moved onto each of e4, e3, e2, e1 in turn that lies within SNAP_TOLERANCE of it.
inline float snapped(float v, float e4, float e3, float e2, float e1) {
    for (float e : {e4, e3, e2, e1})
        if (std::fabs(v - e) <= SNAP_TOLERANCE) v = e;
    return v;
}

// The crossing (X, Y) of segments p1–p2 and p3–p4 as segmentIntersection finds it, before
// it is rounded, for any points with planar x and y. Inline: the split of an offset ring
// tests millions of pairs, and takes the points straight from its nodes.
template <typename Point>
bool segmentCrossing(const Point& p1, const Point& p2, const Point& p3, const Point& p4, float& X,
                     float& Y) {
    if (p2.x - p1.x == p4.x - p3.x && p2.y - p1.y == p4.y - p3.y) return false;
    if (p1.y == p2.y && p3.y == p4.y) return false;
    if (p1.x == p2.x && p3.x == p4.x) return false;
    const float D = (p1.x - p2.x) * (p3.y - p4.y) - (p1.y - p2.y) * (p3.x - p4.x);
    if (std::fabs(D) == 0.0f) return false;
    const float t = ((p1.y - p2.y) * (p3.x - p1.x) - (p1.x - p2.x) * (p3.y - p1.y)) / D;
    X = snapped(p3.x + (p3.x - p4.x) * t, p4.x, p3.x, p2.x, p1.x);
    Y = snapped(p3.y + (p3.y - p4.y) * t, p4.y, p3.y, p2.y, p1.y);
    if (!between(Y, p1.y, p2.y) || !between(Y, p3.y, p4.y)) return false;
    return between(X, p1.x, p2.x) && between(X, p3.x, p4.x);
}

} // namespace vek
