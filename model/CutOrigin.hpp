#pragma once

#include "base/Vertex.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vek {

// Which part of its facet a cut point was cut from: one of the three edges, or a corner
// lying on the plane (a corner's point is the corner itself, whichever edge gave it).
enum class CutFrom : std::uint8_t {
    Unknown = 0,
    Edge01 = 1,
    Edge12 = 2,
    Edge02 = 3,
    Corner0 = 4,
    Corner1 = 5,
    Corner2 = 6,
};

// What a cut point was cut from, carried on the point itself from the cutting pass to the
// chaining pass (the layer holds nothing else between them): the facet, as its index in
// list order plus one in `tag` (0: unknown, e.g. points made by hand), and the CutFrom
// code in marks[0]. Chaining clears both before the contour leaves the slicer, so that
// they are free again for the contour operations.
inline void setCutOrigin(Vertex& v, std::int32_t facet, CutFrom from) {
    v.tag = facet >= 0 ? facet + 1 : 0;
    v.marks[0] = static_cast<std::uint8_t>(from);
}
inline std::int32_t cutFacetOf(const Vertex& v) {
    return v.tag > 0 ? v.tag - 1 : -1;
}
inline CutFrom cutFromOf(const Vertex& v) {
    return static_cast<CutFrom>(v.marks[0]);
}
inline void clearCutOrigin(Vertex& v) {
    v.tag = 0;
    v.marks[0] = 0;
}

// One end of a cut segment as the cutting pass made it, 20 bytes: a layer's ends are held
// in an array, ends 2k and 2k + 1 partners, and vertex records are made only for the ends
// that a contour keeps.
struct CutEnd {
    float x = 0, y = 0, z = 0;
    std::int32_t facet = -1;
    CutFrom from = CutFrom::Unknown;
};

// Where a cut end is while its layer is chained (by either chaining).
enum class EndState : std::uint8_t {
    Listed,    // not used yet
    Discarded, // dropped, unless its partner carries it into a chain later
    Claimed,   // part of a chain
};

// Vertex::equal on two ends' positions.
inline bool equalEnds(const CutEnd& p, const CutEnd& q) {
    return Vertex::withinTolerance(p.x - q.x, p.y - q.y);
}

// The mesh edge (its two corners, the lower one first in x, then y, then z) or the mesh
// corner (given twice) that a cut point lies on, compared exactly: two facets that share
// an edge give their points on it the same key whichever end each interpolated from.
using MeshFeature = std::array<float, 6>;

// The feature of a point cut from `facets[facet]`; none when the facet or the code is
// unknown or a corner is not finite (such a point can only be joined by the tolerance).
std::optional<MeshFeature> meshFeatureOf(std::span<const Facet* const> facets, std::int32_t facet,
                                         CutFrom from);

} // namespace vek
