#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "model/CutOrigin.hpp"

#include <span>

namespace vek {

// The tolerance chaining of one layer's cut ends (partners 2k and 2k + 1) in its indexed
// form: appends to `contours` the contours that chainLayerLinear makes of the same ends laid
// out as cut points (same order, same vertices), every search of the ends answered by a
// CutPointIndex. Vertex records are made only for the vertices the contours keep.
void chainCutEnds(std::span<const CutEnd> ends, CursorList<Contour>& contours);

} // namespace vek
