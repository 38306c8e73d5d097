#include "app/EairPairing.hpp"

#include "geometry/EairFill.hpp"

namespace vek {

namespace {

Layer* layerAbove(Solid& solid, const Layer& layer) {
    bool found = false;
    for (Layer& l : solid.layers) {
        if (found) return &l;
        found = &l == &layer;
    }
    return nullptr;
}

// A layer filled alone before (shown from above, say) is never filled a second time.
bool holdsAnyFill(const Layer& l) {
    return l.filled || !l.contourPasses.empty() || !l.rasterPaths.empty() ||
           !l.rasterBoundaries.empty();
}

} // namespace

Layer* fillLayerPairing(Solid& solid, Layer& layer, RasterBuilder& builder, Reporter* reporter) {
    Layer* upper = nullptr;
    if (solid.eairEnabled) {
        Layer* above = layerAbove(solid, layer);
        if (above != nullptr && !holdsAnyFill(*above) && formsEairPair(layer, *above) &&
            fillEairPair(layer, *above, reporter, builder.search()))
            upper = above;
    }
    fillLayer(layer, builder);
    layer.filled = true;
    return upper;
}

} // namespace vek
