/*
 * Prepares a separate solid for estimating and fills and orders its layers. The copy is made first
 * and then passed to the refresh, which overwrites fill and numbering in place. Filling runs in
 * parallel because each task touches one layer; ordering runs afterwards, layer by layer, since
 * the tool position is handed on from one to the next.
 */
#include "output/EstimateRefresh.hpp"

#include "model/ParallelFor.hpp"
#include "output/ctrlOtimiza.hpp"

#include <vector>

namespace vek {

namespace {

// A part layer as slicing left it: what a fill starts from.
Layer* unfilledCopy(const Layer& layer) {
    auto* copy = new Layer();
    copy->params = layer.params;
    appendCopies(layer.contours, copy->contours);
    appendCopies(layer.supportContours, copy->supportContours);
    copy->z = layer.z;
    copy->layerNumber = layer.layerNumber;
    return copy;
}

// Returns where the tool ends, which is the next layer's start. Modes other than 1 and 2 only
// number the layer and hand the start back unchanged.
Vertex orderForEstimate(Layer& layer, Vertex start, std::int32_t mode) {
    switch (mode) {
    case 1:
        return orderLayerFull(layer, start);
    case 2:
        return orderLayerPartial(layer, start);
    default:
        numberLayerInListOrder(layer);
        return start;
    }
}

} // namespace

std::unique_ptr<Solid> estimateWorkingCopy(const Solid& solid) {
    auto copy = std::make_unique<Solid>();
    copy->path = solid.path;
    copy->title = solid.title;
    copy->params = solid.params;
    copy->optimisationMode = solid.optimisationMode;
    for (const Layer& layer : solid.layers)
        copy->layers.append(unfilledCopy(layer));
    for (const Layer& layer : solid.supportLayers)
        copy->supportLayers.append(layer.deepCopy());
    return copy;
}

void refreshForEstimate(Solid& solid, const RasterBuilder& raster, Vertex& toolPosition,
                        int threads) {
    // The tasks reach their layer by index, so the list is first flattened into pointers.
    std::vector<Layer*> layers;
    for (Layer& layer : solid.layers)
        layers.push_back(&layer);
    parallelFor(layers.size(), threads, [&](std::size_t i) {
        Layer& layer = *layers[i];
        layer.clearFill();
        // Each task works on its own copy, so no builder state is shared between threads.
        RasterBuilder builder = raster;
        fillLayer(layer, builder);
        layer.filled = true;
    });
    for (Layer* layer : layers)
        toolPosition = orderForEstimate(*layer, toolPosition, solid.optimisationMode);
}

} // namespace vek
