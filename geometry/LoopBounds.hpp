#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "base/Path.hpp"

namespace vek {

// How far a kept loop or path may reach beyond the box it is bound to: BOUND_SLACK (mm)
// plus a relative slack times the box's largest coordinate or side. The two vertices made
// at a self-crossing sit 0.0005 mm off it on each axis, and single-precision coordinates
// carry about 7 digits (LOOP_RELATIVE_SLACK). A raster crossing is moreover taken up to
// 0.00005 of its edge's length beyond the edge's end (RASTER_RELATIVE_SLACK).
inline constexpr float BOUND_SLACK = 0.001f;
inline constexpr float LOOP_RELATIVE_SLACK = 1e-6f;
inline constexpr float RASTER_RELATIVE_SLACK = 1e-4f;

// An axis-aligned box in the plane, mm. Empty (min above max) until a point is taken.
struct PlanarBox {
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;

    bool empty() const { return !(minX <= maxX && minY <= maxY); }
    void take(float x, float y);
    // The box moved out by `margin` on all four sides.
    PlanarBox grown(float margin) const;
    // The box grown by BOUND_SLACK plus `relative` times its largest coordinate or side.
    PlanarBox withSlack(float relative) const;
    // True when every point is inside or on the box; a coordinate that is not a number
    // lies outside every box.
    bool holds(float x, float y) const;
    // True when this box reaches at least as far as `inner` on all four sides.
    bool contains(const PlanarBox& inner) const;
};

// The box of every vertex of a contour's ring (or chain).
PlanarBox boxOf(const Contour& c);

// The box of every vertex of the closed contours of a list (open chains are not part of
// the area a fill may cover).
PlanarBox closedContoursBox(const CursorList<Contour>& list);

// Deletes every loop of `list` with a vertex outside `box`; returns how many went. Open
// contours are left alone. An empty box keeps nothing.
int dropLoopsOutside(CursorList<Contour>& list, const PlanarBox& box);
// The same for paths, walked from head to tail.
int dropPathsOutside(CursorList<Path>& list, const PlanarBox& box);

} // namespace vek
