#pragma once

#include "model/Vertex.hpp"

#include <cstdint>

namespace vek {

// What a cut point was cut from, carried on the point itself from the cutting pass to the
// chaining pass (the layer holds nothing else between them): the facet, as its index in
// list order plus one in `tag` (0: unknown, e.g. points made by hand). Chaining clears it
// before the contour leaves the slicer, so that `tag` is free again for the contour
// operations.
inline void setCutFacet(Vertex& v, std::int32_t facet) {
    v.tag = facet >= 0 ? facet + 1 : 0;
}
inline std::int32_t cutFacetOf(const Vertex& v) {
    return v.tag > 0 ? v.tag - 1 : -1;
}
inline void clearCutOrigin(Vertex& v) {
    v.tag = 0;
}

} // namespace vek
