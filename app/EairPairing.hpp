#pragma once

#include "base/Layer.hpp"
#include "base/Reporter.hpp"
#include "base/Solid.hpp"
#include "geometry/RasterBuilder.hpp"

namespace vek {

// The fill step of a layer that may pair it with the layer above for the thick interior
// raster: when the solid's eairEnabled is set, a layer follows `layer` and both are thin
// enough, the pair is filled first (the upper layer then holds its whole fill). In every
// case `layer` is then filled normally with `builder` and marked filled. Returns the upper
// layer when the pair was made (it still has to be ordered), else null.
Layer* fillLayerPairing(Solid& solid, Layer& layer, RasterBuilder& builder, Reporter* reporter);

} // namespace vek
