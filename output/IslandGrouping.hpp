#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "base/Vertex.hpp"

namespace vek {

// How a boundary is tested against a ray. `EveryEdge` intersects the ray with every edge;
// `BoxFirst` first skips a boundary whose bounding box the ray cannot reach (the count is
// then 0) and otherwise intersects every edge. Both give the same count.
enum class BoundaryScreen { EveryEdge, BoxFirst };

// Step 2 of grouping: classification 1 (island boundary) when the signed area is negative,
// else 0; `area` = |signed area|; boundaries get island indices 0, 1, … in list order.
// Every contour is reset. Returns the number of boundaries.
int classifyContours(CursorList<Contour>& contours);

// Bubble sort by area, ascending: full passes until none exchanges; neighbours are swapped
// only when the later one is strictly smaller, so equal areas (and NaN) keep their order.
void sortByArea(CursorList<Contour>& contours);

// The ray of the inside test: from p along the line through p and q to x = 10000 (to
// y = 10000 when the line is vertical). A missing q stands for q = p (a vertical ray).
struct Ray {
    Vertex from;
    Vertex to;
};
Ray rayFrom(const Vertex& p, const Vertex* q);

// Number of edges of the boundary's ring that the ray meets (segmentIntersectionByLines).
int rayCrossings(const Contour& boundary, const Ray& ray);

// The bounding box of a boundary ring, with the margin that covers the 4-decimal rounding
// and the float error of the crossing test. `usable` is false when the ring has no vertex
// or a non-finite one; such a boundary is never skipped.
struct BoundaryBox {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool usable = false;
};
BoundaryBox boundaryBox(const Contour& boundary);
// True when no edge inside the box can be reported as crossed by the ray.
bool rayMissesBox(const Ray& ray, const BoundaryBox& box);

// Odd crossing count: p (with its next point q) lies inside the boundary.
bool insideBoundary(const Contour& boundary, const BoundaryBox& box, const Vertex& p,
                    const Vertex* q, BoundaryScreen screen);

// The whole grouping of a layer's contour passes and rasters.
int groupIslandsWith(Layer& layer, BoundaryScreen screen);

} // namespace vek
