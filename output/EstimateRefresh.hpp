#pragma once

#include "base/Solid.hpp"
#include "base/Vertex.hpp"
#include "geometry/RasterBuilder.hpp"

#include <memory>

namespace vek {

// The estimate works on a copy of the planned stack, so that estimating never changes the
// plan: the machine file written after an estimate is the one written without it.
//
// The copy holds, for every part layer, its parameters, number, height, slice contours and
// support outline (no fill), and a full copy of every support layer; the solid's title and
// optimisation mode. Facets are not copied.
std::unique_ptr<Solid> estimateWorkingCopy(const Solid& solid);

// Fills every part layer of the solid afresh (contour passes, raster region, normal raster
// with copies of `raster`) and orders it by the solid's optimisation mode from the tool
// position, which then holds where the tool ends (mode none leaves it). Support layers are
// left as they are. The fills run on up to `threads` threads and the ordering bottom up,
// so the result does not depend on the thread count.
void refreshForEstimate(Solid& solid, const RasterBuilder& raster, Vertex& toolPosition,
                        int threads);

} // namespace vek
