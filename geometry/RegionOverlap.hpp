#pragma once

#include "base/Contour.hpp"

#include <memory>

namespace vek {

// The overlap of two closed contours by polygon clipping on a 0.0001 mm grid: the largest
// piece of their intersection (non-zero fill), running the way a runs, with a's
// classification and the z of a's start; null when they share no area. The common-region
// walk falls back on it where its labels cannot be read: consecutive slices of a vertical
// wall share whole edges, and a piece of edge lying on the other contour is neither inside
// nor outside it.
std::unique_ptr<Contour> largestOverlap(const Contour& a, const Contour& b);

} // namespace vek
