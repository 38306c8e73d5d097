#pragma once

#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "base/Vertex.hpp"

#include <vector>

namespace vek {

// Makes the material of every layer the union of the solid's bodies minus its cavities
// (see uniteLayerShells), each slice contour tied to its closed shell through the facet
// whose cut gave it. Layers whose contours come from one shell, or bound the same region
// already, are left exactly as they are. `threads` as for parallelFor; the result never
// depends on it. Returns the number of layers whose contours were replaced.
int uniteOverlappingBodies(CursorList<Layer>& layers, const std::vector<Facet>& facets,
                           int threads = 1);

} // namespace vek
