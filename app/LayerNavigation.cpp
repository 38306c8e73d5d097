// Layer navigation of the process controller: moving the viewed layer through the part
// layers (bottom first) and the support layers (top first), filling and ordering every
// part layer the first time it is reached once the process is filled.
#include "app/ProcessController.hpp"

#include "app/EairPairing.hpp"
#include "app/MessageBoxReporter.hpp"
#include "output/ctrlOtimiza.hpp"

namespace vek {

bool holdsFill(const Layer& layer) {
    return layer.filled || !layer.contourPasses.empty() || !layer.rasterPaths.empty();
}

void ProcessController::show(Layer* layer) {
    currentLayer_ = layer;
}

void ProcessController::fillOnDemand(Layer& layer) {
    if (status_.state != ProcessState::Filled || holdsFill(layer)) return;
    WaitCursor wait(ui_);
    fillLayer(layer, rasterBuilder_);
    orderLayer(layer);
    layer.filled = true;
}

void ProcessController::fillPairingOnDemand(Layer& layer) {
    if (holdsFill(layer)) return;
    WaitCursor wait(ui_);
    Layer* upper = fillLayerPairing(*solid_, layer, rasterBuilder_, reporter_.get());
    orderLayer(layer);
    if (upper != nullptr) orderLayer(*upper);
}

void ProcessController::orderLayer(Layer& layer) {
    switch (solid_->optimisationMode) {
    case 1:
        toolPosition = orderLayerFull(layer, toolPosition);
        break;
    case 2:
        toolPosition = orderLayerPartial(layer, toolPosition);
        break;
    default:
        numberLayerInListOrder(layer);
        break;
    }
}

void ProcessController::showFirstLayer() {
    if (!solid_) return;
    Layer* layer = nullptr;
    solid_->layers.reset();
    if (solid_->layers.next(layer)) {
        show(layer);
        if (layer->rasterPaths.empty()) fillOnDemand(*layer);
    }
    ui_.redraw();
    inSupportLayers = false;
}

void ProcessController::showLastLayer() {
    if (!solid_) return;
    CursorList<Layer>& layers = solid_->layers;
    while (layers.step(1)) {
    }
    Layer* layer = nullptr;
    if (layers.current(layer)) {
        show(layer);
        inSupportLayers = false;
        if (layer->rasterPaths.empty()) fillOnDemand(*layer);
    }
    ui_.redraw();
}

void ProcessController::showLayerBelow() {
    if (!solid_) return;
    Layer* layer = nullptr;
    if (!inSupportLayers && solid_->layers.step(-1) && solid_->layers.current(layer)) {
        show(layer);
        if (layer->contourPasses.empty()) fillOnDemand(*layer);
    } else {
        if (!inSupportLayers) {
            inSupportLayers = true;
            solid_->supportLayers.reset();
        }
        if (solid_->supportLayers.next(layer)) show(layer);
    }
    ui_.redraw();
}

void ProcessController::showLayerAbove() {
    if (!solid_) return;
    Layer* layer = nullptr;
    if (inSupportLayers && solid_->supportLayers.previous(layer)) {
        show(layer);
    } else {
        if (inSupportLayers) {
            inSupportLayers = false;
            solid_->layers.reset();
        }
        if (solid_->layers.next(layer)) {
            show(layer);
            if (layer->contourPasses.empty() && !layer->filled &&
                status_.state == ProcessState::Filled) {
                if (solid_->eairEnabled) {
                    fillPairingOnDemand(*layer);
                } else {
                    fillOnDemand(*layer);
                    layer->filled = true;
                }
            }
        }
    }
    ui_.redraw();
}

} // namespace vek
