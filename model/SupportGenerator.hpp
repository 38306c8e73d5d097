#pragma once

#include "base/Solid.hpp"

namespace vek {

// Distance by which the support outline reaches beyond the first layer's slice contours,
// mm (a negative offset moves a contour out of the material).
inline constexpr float SUPPORT_OUTLINE_GROWTH = 1.27f;

// Builds the raft of five support layers, 0.254 mm apart from z = 0 down, under the part's first
// layer: each holds a copy of that layer's parameters and slice contours, the outline grown by 1.27
// mm and the support raster of its position (spacings and angles by the solid's doubleSupport).
// Replaces the solid's supportLayers (top first). Does nothing for a solid without layers.
void buildSupport(Solid& solid);

} // namespace vek
