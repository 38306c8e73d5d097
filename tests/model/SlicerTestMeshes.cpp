/*
 * Builds triangle meshes for the slicer tests and describes how two sliced stacks differ. Every
 * builder ends in addFacet, which appends one triangle: addBox fills a two-level PrismSpec for
 * addPrism, while addSphere computes its own points. No builder touches solid.box, so updateBox
 * has to run after the last facet is added. For comparison, stackDifferences walks two layer lists
 * in step and passes contour pairs to compareContour, which flattens each one with
 * contourVertices.
 */
#include "model/SlicerTestMeshes.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>

namespace vek::test {

void addFacet(Solid& solid, Point3 a, Point3 b, Point3 c) {
    Facet& f = solid.facets.emplace_back();
    f.v[0].set(a.x, a.y, a.z);
    f.v[1].set(b.x, b.y, b.z);
    f.v[2].set(c.x, c.y, c.z);
}

namespace {

// Swapping the last two corners reverses the winding, so the same triangle faces the other way.
void addOriented(Solid& solid, bool inward, Point3 a, Point3 b, Point3 c) {
    if (inward)
        addFacet(solid, a, c, b);
    else
        addFacet(solid, a, b, c);
}

} // namespace

void addPrism(Solid& solid, const PrismSpec& spec) {
    const auto& poly = spec.polygon;
    const std::size_t n = poly.size();
    for (std::size_t band = 0; band + 1 < spec.levels.size(); ++band) {
        const float z0 = spec.levels[band];
        const float z1 = spec.levels[band + 1];
        for (std::size_t i = 0; i < n; ++i) {
            const auto [x0, y0] = poly[i];
            // The modulo closes the wall: with four corners, i = 3 joins corner 3 back to corner
            // 0.
            const auto [x1, y1] = poly[(i + 1) % n];
            // The default skipBand of -1 equals no band index, so nothing is left out. Otherwise
            // only this half of the wall quad is dropped; the half below is still added.
            if (!(i == 0 && static_cast<int>(band) == spec.skipBand))
                addOriented(solid, spec.inward, {x0, y0, z0}, {x1, y1, z0}, {x1, y1, z1});
            addOriented(solid, spec.inward, {x0, y0, z0}, {x1, y1, z1}, {x0, y0, z1});
        }
    }
    const float bottom = spec.levels.front();
    const float top = spec.levels.back();
    // Each cap is a fan from corner 0, which needs a convex polygon: a square gives (0,1,2) and
    // (0,2,3). The bottom swaps its last two corners so that it faces down.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const auto [ax, ay] = poly[0];
        const auto [bx, by] = poly[i];
        const auto [cx, cy] = poly[i + 1];
        addOriented(solid, spec.inward, {ax, ay, top}, {bx, by, top}, {cx, cy, top});
        addOriented(solid, spec.inward, {ax, ay, bottom}, {cx, cy, bottom}, {bx, by, bottom});
    }
}

void addBox(Solid& solid, Point3 lo, Point3 hi, bool inward) {
    PrismSpec spec;
    // This order is counter-clockwise from above only while lo is below hi in both x and y.
    spec.polygon = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    spec.levels = {lo.z, hi.z};
    spec.inward = inward;
    addPrism(solid, spec);
}

void addSphere(Solid& solid, Point3 centre, float radius, int stacks, int slices) {
    // Stack 0 is the lowest point, because the cosine is subtracted; with 4 stacks, stack 2 lies
    // at the height of the centre.
    auto point = [&](int stack, int slice) -> Point3 {
        const double theta = 3.141592653589793 * stack / stacks;
        const double phi = 2.0 * 3.141592653589793 * slice / slices;
        return {centre.x + static_cast<float>(radius * std::sin(theta) * std::cos(phi)),
                centre.y + static_cast<float>(radius * std::sin(theta) * std::sin(phi)),
                centre.z - static_cast<float>(radius * std::cos(theta))};
    };
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            const Point3 a = point(i, j), b = point(i, j + 1);
            const Point3 c = point(i + 1, j + 1), d = point(i + 1, j);
            // At each pole one edge of the quad shrinks to a point, so the triangle on that edge
            // is left out. With 4 stacks and 8 slices this gives 2 * 8 * 3 = 48 facets.
            if (i > 0) addFacet(solid, a, b, c);
            if (i + 1 < stacks) addFacet(solid, a, c, d);
        }
    }
}

void updateBox(Solid& solid) {
    // The box starts inside out so that the first vertex replaces both extremes. A solid with no
    // facets keeps these inverted values.
    BoundingBox b{1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f};
    for (const Facet& f : solid.facets) {
        for (const Vector3& p : f.v) {
            b.minX = std::min(b.minX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.minZ = std::min(b.minZ, p.z);
            b.maxX = std::max(b.maxX, p.x);
            b.maxY = std::max(b.maxY, p.y);
            b.maxZ = std::max(b.maxZ, p.z);
        }
    }
    solid.box = b;
}

std::vector<Vertex> contourVertices(const Contour& c) {
    std::vector<Vertex> out;
    for (const Vertex* v = c.start; v != nullptr; v = v->next) {
        out.push_back(*v);
        // A closed ring ends here, before start is added again; an open one ends at its null next.
        if (v->next == c.start) break;
    }
    return out;
}

namespace {

// Stricter than ==: 0.0 and -0.0 differ here, while two NaNs with the same bits match.
bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

void compareContour(std::ostringstream& out, int layer, int index, const Contour& a,
                    const Contour& b) {
    const std::string where =
        "layer " + std::to_string(layer) + " contour " + std::to_string(index) + ": ";
    if (a.classification != b.classification || a.isOpen != b.isOpen ||
        a.islandIndex != b.islandIndex || a.sourceFacet != b.sourceFacet)
        out << where << "flags differ\n";
    const std::vector<Vertex> va = contourVertices(a);
    const std::vector<Vertex> vb = contourVertices(b);
    if (va.size() != vb.size()) {
        out << where << va.size() << " vs " << vb.size() << " vertices\n";
        // The loop below indexes both lists by the size of the first, so unequal lengths must stop
        // here.
        return;
    }
    for (std::size_t i = 0; i < va.size(); ++i) {
        if (!sameBits(va[i].x, vb[i].x) || !sameBits(va[i].y, vb[i].y) ||
            !sameBits(va[i].z, vb[i].z) || va[i].tag != vb[i].tag) {
            out << where << "vertex " << i << " differs\n";
            return;
        }
    }
}

} // namespace

std::string stackDifferences(const CursorList<Layer>& a, const CursorList<Layer>& b) {
    std::ostringstream out;
    if (a.count() != b.count()) {
        out << a.count() << " vs " << b.count() << " layers\n";
        return out.str();
    }
    auto la = a.begin();
    auto lb = b.begin();
    // Only the first list is tested for its end, which relies on the equal counts checked above.
    // Layers are numbered from 1 in the messages, contours and vertices from 0.
    for (int k = 1; la != a.end(); ++la, ++lb, ++k) {
        if (!sameBits(la->z, lb->z) || la->layerNumber != lb->layerNumber ||
            !(la->params == lb->params) || la->filled != lb->filled)
            out << "layer " << k << ": record differs\n";
        if (la->cutPoints.count() != lb->cutPoints.count())
            out << "layer " << k << ": cut points differ\n";
        if (la->contours.count() != lb->contours.count()) {
            out << "layer " << k << ": " << la->contours.count() << " vs " << lb->contours.count()
                << " contours\n";
            // Contours can't be paired when their counts differ, but later layers are still
            // compared.
            continue;
        }
        auto ca = la->contours.begin();
        auto cb = lb->contours.begin();
        for (int i = 0; ca != la->contours.end(); ++ca, ++cb, ++i)
            compareContour(out, k, i, *ca, *cb);
    }
    return out.str();
}

} // namespace vek::test
