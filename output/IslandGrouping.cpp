#include "output/IslandGrouping.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/Primitives.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// Margins of the box screen. The crossing test rounds ends and crossings to 4 decimals
// (an error below 0.0003 mm in the working area) and computes the crossing through
// slope-intercept lines in single precision (a relative error of a few 1e-7): 0.01 mm
// plus 1e-5 of the magnitudes involved lies far above both.
constexpr double SCREEN_MARGIN = 0.01; // mm
constexpr double SCREEN_RELATIVE = 1e-5;

// Calls f(u, next) for every edge of a closed ring, walking next links from start.
template <typename F> void forEachEdge(const Contour& c, F&& f) {
    Vertex* first = c.start;
    for (Vertex* u = first; u != nullptr && u->next != nullptr;) {
        f(*u, *u->next);
        u = u->next;
        if (u == first) break;
    }
}

double largestMagnitude(std::initializer_list<double> values) {
    double m = 0;
    for (double v : values)
        m = std::max(m, std::fabs(v));
    return m;
}

void claimInside(Layer& layer, const Contour& boundary, BoundaryScreen screen) {
    const std::int32_t island = boundary.islandIndex;
    const BoundaryBox box =
        screen == BoundaryScreen::BoxFirst ? boundaryBox(boundary) : BoundaryBox{};
    for (Contour& hole : layer.contourPasses) {
        if (hole.classification != CLASS_HOLE || hole.visited || hole.start == nullptr) continue;
        if (insideBoundary(boundary, box, *hole.start, hole.start->next, screen)) {
            hole.islandIndex = island;
            hole.visited = true;
        }
    }
    for (Path& raster : layer.rasterPaths) {
        if (raster.assigned || raster.head == nullptr) continue;
        if (insideBoundary(boundary, box, *raster.head, raster.head->next, screen)) {
            raster.islandIndex = island;
            raster.assigned = true;
        }
    }
}

} // namespace

int classifyContours(CursorList<Contour>& contours) {
    int islands = 0;
    for (Contour& c : contours) {
        const float a = signedArea(&c);
        c.classification = a < 0 ? CLASS_MATERIAL : CLASS_HOLE;
        c.area = std::fabs(a);
        if (c.classification == CLASS_MATERIAL) c.islandIndex = islands++;
        c.reset();
    }
    return islands;
}

void sortByArea(CursorList<Contour>& contours) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (auto it = contours.begin(); it != contours.end(); ++it) {
            const Contour* later = it.nextElement();
            if (later == nullptr) break;
            if (later->area < it->area) {
                it.swapWithNext();
                exchanged = true;
            }
        }
    }
}

Ray rayFrom(const Vertex& p, const Vertex* q) {
    const Line line = lineThroughPoints(p, q != nullptr ? *q : p);
    Ray ray{Vertex(p.x, p.y, p.z), Vertex()};
    if (line.kind == LineKind::Vertical) {
        ray.to = Vertex(p.x, WORK_HALF_SIDE, 0);
    } else {
        // A horizontal line has slope 0 and intercept p.y.
        ray.to = Vertex(WORK_HALF_SIDE, line.first * WORK_HALF_SIDE + line.second, 0);
    }
    return ray;
}

int rayCrossings(const Contour& boundary, const Ray& ray) {
    int count = 0;
    forEachEdge(boundary, [&](const Vertex& u, const Vertex& v) {
        Vertex crossing;
        if (segmentIntersectionByLines(ray.from, ray.to, u, v, crossing)) ++count;
    });
    return count;
}

BoundaryBox boundaryBox(const Contour& boundary) {
    BoundaryBox box;
    bool finite = true;
    bool any = false;
    Vertex* first = boundary.start;
    for (Vertex* u = first; u != nullptr;) {
        if (!std::isfinite(u->x) || !std::isfinite(u->y)) finite = false;
        if (!any) {
            box.minX = box.maxX = u->x;
            box.minY = box.maxY = u->y;
            any = true;
        } else {
            box.minX = std::min(box.minX, u->x);
            box.maxX = std::max(box.maxX, u->x);
            box.minY = std::min(box.minY, u->y);
            box.maxY = std::max(box.maxY, u->y);
        }
        u = u->next;
        if (u == first) break;
    }
    box.usable = any && finite;
    return box;
}

// A crossing is reported only at a point X within the x range of the ray and of the edge
// (after rounding), whose y lies within the edge's y range and on the ray's line y = m·x + b
// up to float error. So the ray misses every edge of the box when the box lies beside the
// ray's x range, or when the ray's line stays above or below the box over the common x
// range. A vertical ray gets only the x test: its crossing y is taken on the edge's line.
// Any NaN makes every comparison false, and the box is then not skipped.
bool rayMissesBox(const Ray& ray, const BoundaryBox& box) {
    if (!box.usable) return false;
    const double px = ray.from.x, fx = ray.to.x;
    const double rayMinX = std::min(px, fx), rayMaxX = std::max(px, fx);
    const double marginX =
        SCREEN_MARGIN + SCREEN_RELATIVE * largestMagnitude({box.minX, box.maxX, px, fx});
    if (box.maxX + marginX < rayMinX || box.minX - marginX > rayMaxX) return true;

    const Line line = lineThroughPoints(ray.from, ray.to);
    if (line.kind == LineKind::Vertical) return false;
    const double m = line.first, b = line.second;
    const double xa = std::max<double>(box.minX, rayMinX) - marginX;
    const double xb = std::min<double>(box.maxX, rayMaxX) + marginX;
    const double ya = m * xa + b, yb = m * xb + b;
    const double marginY =
        SCREEN_MARGIN +
        SCREEN_RELATIVE * (largestMagnitude({box.minY, box.maxY}) +
                           std::fabs(m) * largestMagnitude({xa, xb}) + std::fabs(b));
    return std::max(ya, yb) + marginY < box.minY || std::min(ya, yb) - marginY > box.maxY;
}

bool insideBoundary(const Contour& boundary, const BoundaryBox& box, const Vertex& p,
                    const Vertex* q, BoundaryScreen screen) {
    const Ray ray = rayFrom(p, q);
    if (screen == BoundaryScreen::BoxFirst && rayMissesBox(ray, box)) return false;
    return rayCrossings(boundary, ray) % 2 == 1;
}

int groupIslandsWith(Layer& layer, BoundaryScreen screen) {
    for (Path& raster : layer.rasterPaths)
        raster.assigned = false;
    const int islands = classifyContours(layer.contourPasses);
    sortByArea(layer.contourPasses);
    // Claiming marks only holes and the boundary itself as visited, so taking the first
    // unvisited boundary from the head again and again meets the boundaries in list order.
    for (Contour& boundary : layer.contourPasses) {
        if (boundary.classification != CLASS_MATERIAL || boundary.visited) continue;
        claimInside(layer, boundary, screen);
        boundary.visited = true;
    }
    return islands;
}

} // namespace vek
