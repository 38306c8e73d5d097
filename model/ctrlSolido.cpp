#include "model/ctrlSolido.hpp"

#include "geometry/Primitives.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// Start values of a running box (mm): any real vertex replaces them.
constexpr float BOX_START = 100000000.0f;

// One pass of the placement: moves every working facet and returns the box of the moved
// vertices.
BoundingBox moveFacets(std::vector<Facet>& facets, float dx, float dy, float dz) {
    BoundingBox box = emptyBoundingBox();
    for (Facet& f : facets) {
        for (Vector3& p : f.v) {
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

BoundingBox placeFacets(std::vector<Facet>& facets, float dx, float dy, float dz) {
    BoundingBox box = moveFacets(facets, dx, dy, dz);
    // The vertex that held the minimum lands on exactly 0, so one further pass by the box's
    // own minimum always suffices; an empty list keeps the start values and gets none.
    const bool placed = box.minX == 0.0f && box.minY == 0.0f && box.minZ == 0.0f;
    if (!placed && !facets.empty()) box = moveFacets(facets, box.minX, box.minY, box.minZ);
    return box;
}

void placeAtOrigin(Solid& solid, float dx, float dy, float dz) {
    solid.box = placeFacets(solid.facets, dx, dy, dz);
}

bool applyShrinkage(Solid& solid, bool apply) {
    if (solid.shrinkApplied == apply) return true;
    if (!usableCoefficient(solid.shrinkX) || !usableCoefficient(solid.shrinkY) ||
        !usableCoefficient(solid.shrinkZ))
        return false;
    const float sx = apply ? solid.shrinkX : 1.0f / solid.shrinkX;
    const float sy = apply ? solid.shrinkY : 1.0f / solid.shrinkY;
    const float sz = apply ? solid.shrinkZ : 1.0f / solid.shrinkZ;
    // The two lists are walked in step as far as both reach.
    const std::size_t n = std::min(solid.facets.size(), solid.originalFacets.size());
    for (std::size_t i = 0; i < n; ++i) {
        scale(solid.facets[i], sx, sy, sz);
        scale(solid.originalFacets[i], sx, sy, sz);
    }
    solid.shrinkApplied = apply;
    return true;
}

} // namespace vek
