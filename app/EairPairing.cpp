#include "app/EairPairing.hpp"

#include "geometry/EairFill.hpp"
#include "model/ParallelFor.hpp"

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

// The layer above may join `layer` in a pair, as far as the two layers alone tell.
bool mayPair(const Layer& layer, const Layer* above) {
    return above != nullptr && !holdsAnyFill(*above) && formsEairPair(layer, *above);
}

} // namespace

Layer* fillLayerPairing(Solid& solid, Layer& layer, RasterBuilder& builder, Reporter* reporter) {
    Layer* upper = nullptr;
    if (solid.eairEnabled) {
        Layer* above = layerAbove(solid, layer);
        if (mayPair(layer, above) && fillEairPair(layer, *above, reporter, builder.forms()))
            upper = above;
    }
    fillLayer(layer, builder);
    layer.filled = true;
    return upper;
}

std::vector<LayerFill> planStackFills(const Solid& solid, const std::vector<Layer*>& stack,
                                      const std::function<bool(const Layer&)>& needsFill,
                                      int threads) {
    const std::size_t n = stack.size();
    // Whether layer i and the one above would form a pair if layer i were filled: a layer
    // above untouched by any fill is changed only by a pair with the one below, so the
    // test on the layers as they are now holds when the bottom-up walk reaches them.
    std::vector<char> pairs(n, 0);
    if (solid.eairEnabled) {
        parallelFor(n, threads, [&](std::size_t i) {
            const Layer* above = i + 1 < n ? stack[i + 1] : nullptr;
            pairs[i] = mayPair(*stack[i], above) && sharesEairRegion(*stack[i], *above);
        });
    }
    std::vector<LayerFill> fills(n);
    bool taken = false; // the layer was filled as the upper layer of a pair
    for (std::size_t i = 0; i < n; ++i) {
        fills[i].fill = !taken && needsFill(*stack[i]);
        taken = fills[i].fill && pairs[i] != 0;
        if (taken) fills[i].upper = stack[i + 1];
    }
    return fills;
}

void fillPlanned(Layer& layer, const LayerFill& plan, Reporter* reporter, const FillForms* forms) {
    if (!plan.fill) return;
    if (plan.upper != nullptr) (void)fillEairPair(layer, *plan.upper, reporter, forms);
    RasterBuilder builder(reporter, forms);
    fillLayer(layer, builder);
    layer.filled = true;
}

} // namespace vek
