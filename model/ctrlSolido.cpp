#include "model/ctrlSolido.hpp"

#include "geometry/Primitives.hpp"

#include <cmath>

namespace vek {

namespace {

// Start values of a running box (mm): any real vertex replaces them.
constexpr float BOX_START = 100000000.0f;

// One pass of the placement: moves every working facet and returns the box of the moved
// vertices.
BoundingBox moveFacets(CursorList<Facet>& facets, float dx, float dy, float dz) {
    BoundingBox box = emptyBoundingBox();
    facets.reset();
    Facet* f = nullptr;
    while (facets.next(f)) {
        for (Vector3& p : f->v) {
            p.set(p.x + -dx, p.y + -dy, p.z + -dz);
            extendBox3D(p, box);
        }
    }
    return box;
}

bool usableCoefficient(float c) {
    return std::isfinite(c) && c > 0.0f;
}

void scale(Facet& f, float sx, float sy, float sz) {
    f.normal.set(f.normal.x * sx, f.normal.y * sy, f.normal.z * sz);
    for (Vector3& p : f.v)
        p.set(p.x * sx, p.y * sy, p.z * sz);
}

} // namespace

BoundingBox emptyBoundingBox() {
    return {BOX_START, BOX_START, BOX_START, -BOX_START, -BOX_START, -BOX_START};
}

void placeAtOrigin(Solid& solid, float dx, float dy, float dz) {
    BoundingBox box = moveFacets(solid.facets, dx, dy, dz);
    // The vertex that held the minimum lands on exactly 0, so one further pass by the box's
    // own minimum always suffices; an empty solid keeps the start values and gets none.
    const bool placed = box.minX == 0.0f && box.minY == 0.0f && box.minZ == 0.0f;
    if (!placed && solid.facets.count() > 0)
        box = moveFacets(solid.facets, box.minX, box.minY, box.minZ);
    solid.box = box;
}

bool applyShrinkage(Solid& solid, bool apply) {
    if (solid.shrinkApplied == apply) return true;
    if (!usableCoefficient(solid.shrinkX) || !usableCoefficient(solid.shrinkY) ||
        !usableCoefficient(solid.shrinkZ))
        return false;
    const float sx = apply ? solid.shrinkX : 1.0f / solid.shrinkX;
    const float sy = apply ? solid.shrinkY : 1.0f / solid.shrinkY;
    const float sz = apply ? solid.shrinkZ : 1.0f / solid.shrinkZ;
    solid.facets.reset();
    solid.originalFacets.reset();
    Facet* working = nullptr;
    Facet* reference = nullptr;
    while (solid.facets.next(working) && solid.originalFacets.next(reference)) {
        scale(*working, sx, sy, sz);
        scale(*reference, sx, sy, sz);
    }
    solid.shrinkApplied = apply;
    return true;
}

} // namespace vek
