#pragma once

#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "base/Solid.hpp"

#include <string>
#include <utility>
#include <vector>

namespace vek::test {

// Hand-made meshes for the slicer tests. Only the facets and the box matter to the slicer;
// normals are left at zero.

struct Point3 {
    float x, y, z;
};

void addFacet(Solid& solid, Point3 a, Point3 b, Point3 c);

// A prism over a convex polygon (counter-clockwise from above), its walls split into bands
// at the given rising heights, closed by caps at the first and last height. `skipBand` ≥ 0
// leaves out the first triangle of the first wall in that band, opening the surface.
// `inward` reverses every triangle (a cavity).
struct PrismSpec {
    std::vector<std::pair<float, float>> polygon;
    std::vector<float> levels;
    bool inward = false;
    int skipBand = -1;
};
void addPrism(Solid& solid, const PrismSpec& spec);
void addBox(Solid& solid, Point3 lo, Point3 hi, bool inward = false);

// A latitude-longitude sphere: `stacks` bands between the poles, `slices` around.
void addSphere(Solid& solid, Point3 centre, float radius, int stacks, int slices);

// The box of the facets (true extremes of every vertex).
void updateBox(Solid& solid);

// A text description of every difference between two stacks: layers, z, numbers,
// parameters, cut points, and per contour the classification, flags, source facet and
// every vertex bit for bit, in ring order from start. Empty when they are the same.
std::string stackDifferences(const CursorList<Layer>& a, const CursorList<Layer>& b);

// The vertices of a contour from start in ring order (an open one to its tail).
std::vector<Vertex> contourVertices(const Contour& c);

} // namespace vek::test
