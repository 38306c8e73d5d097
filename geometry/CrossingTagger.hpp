#pragma once

#include "base/Contour.hpp"
#include "geometry/EdgeGrid.hpp"

namespace vek {

// insertTaggedCrossings (ContourOps) with the edge pairs found through an EdgeGrid: the
// same crossings, tags and inserted vertices, in the same order, element for element.
// Contours whose boxes do not touch are not walked pair by pair at all.
int insertTaggedCrossingsIndexed(Contour& first, Contour& second, int tagBase);

// Either form, as `search` says.
int tagCrossings(Contour& first, Contour& second, int tagBase, EdgeSearch search);

} // namespace vek
