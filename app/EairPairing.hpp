#pragma once

#include "base/Layer.hpp"
#include "base/Reporter.hpp"
#include "base/Solid.hpp"
#include "geometry/RasterBuilder.hpp"

#include <functional>
#include <vector>

namespace vek {

// The fill step of a layer that may pair it with the layer above for the thick interior
// raster: when the solid's eairEnabled is set, a layer follows `layer` and both are thin
// enough, the pair is filled first (the upper layer then holds its whole fill). In every
// case `layer` is then filled normally with `builder` and marked filled. Returns the upper
// layer when the pair was made (it still has to be ordered), else null.
Layer* fillLayerPairing(Solid& solid, Layer& layer, RasterBuilder& builder, Reporter* reporter);

// What filling a stack bottom up with fillLayerPairing does to one of its layers.
struct LayerFill {
    bool fill = false;      // the layer is filled (it needed it and no pair took it)
    Layer* upper = nullptr; // the layer above, taken into a pair with this one
};

// The fills of `stack` (the solid's layers, bottom first) as fillLayerPairing called on
// every layer that `needsFill` accepts, in order, would make them; `needsFill` is asked
// before anything is filled. Decided without filling: the pair tests, which read the
// layers only, run on up to `threads` threads.
std::vector<LayerFill> planStackFills(const Solid& solid, const std::vector<Layer*>& stack,
                                      const std::function<bool(const Layer&)>& needsFill,
                                      int threads);

// Carries out one layer's planned fill: the pair first, then the layer's own fill, after
// which it is marked filled. Touches only the layer and its upper partner; messages go to
// `reporter`.
void fillPlanned(Layer& layer, const LayerFill& plan, Reporter* reporter, const FillForms* forms);

} // namespace vek
