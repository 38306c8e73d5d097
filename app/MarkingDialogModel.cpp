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

} // namespace vek
