/*
 * Measures boxes around contours and deletes the loops and paths that leave a given box. A box is
 * gathered vertex by vertex, widened for rounding, then passed to one of two drop functions that
 * share a template and differ in their element test. Testing vertices is enough: a box is convex,
 * so an edge between two inside points stays inside.
 */
#include "geometry/LoopBounds.hpp"

#include "geometry/ContourWalk.hpp"
#include "geometry/RingSplice.hpp"

#include <cmath>
#include <vector>

namespace vek {

// Both tests of an axis run, so the first point sets min and max alike; a NaN coordinate compares
// false and changes nothing.
void PlanarBox::take(float x, float y) {
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
}

PlanarBox PlanarBox::grown(float margin) const {
    return {minX - margin, maxX + margin, minY - margin, maxY + margin};
}

PlanarBox PlanarBox::withSlack(float relative) const {
    const float reach = std::fmax(std::fmax(std::fabs(minX), std::fabs(maxX)),
                                  std::fmax(std::fabs(minY), std::fabs(maxY)));
    const float side = std::fmax(maxX - minX, maxY - minY);
    // For a box from -100 to 100 on both axes, reach is 100 and side 200: relative 1e-6 gives
    // 0.001 + 0.0002 = 0.0012 mm.
    return grown(BOUND_SLACK + relative * std::fmax(reach, side));
}

bool PlanarBox::holds(float x, float y) const {
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
}

bool PlanarBox::contains(const PlanarBox& inner) const {
    return maxX >= inner.maxX && maxY >= inner.maxY && minX <= inner.minX && minY <= inner.minY;
}

PlanarBox boxOf(const Contour& c) {
    PlanarBox box;
    forEachVertex(c, [&](const Vertex& v) { box.take(v.x, v.y); });
    return box;
}

PlanarBox closedContoursBox(const CursorList<Contour>& list) {
    PlanarBox box;
    for (const Contour& c : list)
        if (!c.isOpen) forEachVertex(c, [&](const Vertex& v) { box.take(v.x, v.y); });
    return box;
}

namespace {

bool loopInside(const Contour& c, const PlanarBox& box) {
    bool inside = true;
    forEachVertex(c, [&](const Vertex& v) { inside = inside && box.holds(v.x, v.y); });
    return inside;
}

bool pathInside(const Path& p, const PlanarBox& box) {
    // A path without a head passes, even against an empty box.
    for (const Vertex* v = p.head; v != nullptr; v = v->next)
        if (!box.holds(v->x, v->y)) return false;
    return true;
}

template <typename T, typename Inside>
int dropOutside(CursorList<T>& list, const PlanarBox& box, Inside inside) {
    std::vector<T*> outside;
    for (T& e : list)
        if (!inside(e, box)) outside.push_back(&e);
    // Removal waits until the walk is over, so the walk never steps on from a removed element.
    for (T* e : outside)
        takeOut(list, e);
    if (!outside.empty()) list.reset();
    return static_cast<int>(outside.size());
}

} // namespace

int dropLoopsOutside(CursorList<Contour>& list, const PlanarBox& box) {
    return dropOutside(list, box, [](const Contour& c, const PlanarBox& b) {
        return c.isOpen || loopInside(c, b);
    });
}

int dropPathsOutside(CursorList<Path>& list, const PlanarBox& box) {
    return dropOutside(list, box, pathInside);
}

} // namespace vek
