/*
 * Passes the marking dialog's questions and moves on to the process controller and keeps no state
 * of its own. The solid and its title are read without a null check, so a solid must be open
 * throughout.
 */
#include "app/MarkingDialogModel.hpp"

#include "app/ProcessController.hpp"

namespace vek {

const Solid& MarkingDialogModel::solid() const {
    return *controller_.solid();
}

const Layer* MarkingDialogModel::viewedLayer() const {
    return controller_.currentLayer();
}

const std::string& MarkingDialogModel::title() const {
    return controller_.solid()->title;
}

void MarkingDialogModel::showLayerAbove() {
    controller_.showLayerAbove();
}

void MarkingDialogModel::showLayerBelow() {
    controller_.showLayerBelow();
}

void MarkingDialogModel::forEachPlannedLayer(const std::function<bool(const Layer&)>& visit) {
    for (Layer& layer : controller_.solid()->layers) {
        // Planned before the visit, so the visitor sees the layer's paths; a false return stops
        // the walk before the layers above are planned.
        controller_.planLayer(layer);
        if (!visit(layer)) return;
    }
}

} // namespace vek
