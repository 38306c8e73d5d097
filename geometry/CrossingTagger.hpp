#pragma once

#include "base/Contour.hpp"
#include "geometry/EdgeGrid.hpp"
#include "geometry/FillForms.hpp"

namespace vek {

// insertTaggedCrossings (ContourOps) with the edge pairs found through an EdgeGrid: the
// same crossings, tags and inserted vertices, in the same order, element for element.
// Contours whose boxes do not touch are not walked pair by pair at all.
int insertTaggedCrossingsIndexed(Contour& first, Contour& second, int tagBase);

// The indexed form, or the one of `forms` when given.
int tagCrossings(Contour& first, Contour& second, int tagBase, const FillForms* forms);

} // namespace vek
