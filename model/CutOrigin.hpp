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
// chaining pass (the layer holds nothing else between them), in its `tag`: the facet's
// index in list order plus one, times eight, plus the CutFrom code (0: unknown, e.g. points
// made by hand). A facet index too large for that is not kept: such a point is joined by
// the tolerance alone, as one made by hand. Chaining clears the tag before the contour
// leaves the slicer, so that it is free again for the contour operations.
inline constexpr int CUT_FROM_BITS = 3;
inline constexpr std::int32_t MAX_TAGGED_FACET = (std::int32_t{1} << (31 - CUT_FROM_BITS)) - 2;
static_assert(static_cast<int>(CutFrom::Corner2) < (1 << CUT_FROM_BITS));

inline void setCutOrigin(Vertex& v, std::int32_t facet, CutFrom from) {
    const bool kept = facet >= 0 && facet <= MAX_TAGGED_FACET;
    v.tag = kept ? ((facet + 1) << CUT_FROM_BITS) | static_cast<std::int32_t>(from) : 0;
}
inline std::int32_t cutFacetOf(const Vertex& v) {
    return v.tag > 0 ? (v.tag >> CUT_FROM_BITS) - 1 : -1;
}
inline CutFrom cutFromOf(const Vertex& v) {
    return v.tag > 0 ? static_cast<CutFrom>(v.tag & ((1 << CUT_FROM_BITS) - 1)) : CutFrom::Unknown;
}
inline void clearCutOrigin(Vertex& v) {
    v.tag = 0;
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
