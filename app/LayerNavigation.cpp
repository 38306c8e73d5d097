// Layer navigation and layer planning of the process controller. The viewed layer is the
// view's own position: a layer of the part layers (bottom first) or of the support layers
// (top first), never the cursor of those lists, so walking a list elsewhere leaves the view
// where it is. A part layer is planned (filled and ordered) by planLayer, the first time
// something reaches it once the process is filled, or with the whole stack by planAllLayers.
#include "app/ProcessController.hpp"

#include "app/EairPairing.hpp"
#include "app/MessageBoxReporter.hpp"
#include "app/OrderedPipeline.hpp"
#include "base/Language.hpp"
#include "model/ParallelFor.hpp"
#include "output/ctrlOtimiza.hpp"

#include <vector>

namespace vek {

namespace {

// The layer after (direction 1) or before (-1) `of` in the list; null at either end or
// when `of` is not in the list.
Layer* neighbour(CursorList<Layer>& list, const Layer* of, int direction) {
    Layer* before = nullptr;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it.get() == of) return direction > 0 ? it.nextElement() : before;
        before = it.get();
    }
    return nullptr;
}

} // namespace

bool holdsFill(const Layer& layer) {
    return layer.filled || !layer.contourPasses.empty() || !layer.rasterPaths.empty();
}

bool ProcessController::needsPlanning(const Layer& layer) const {
    return status_.state == ProcessState::Filled && !holdsFill(layer);
}

void ProcessController::planLayer(Layer& layer) {
    if (!needsPlanning(layer)) return;
    WaitCursor wait(ui_);
    // With EAIR on, the layer may take the one above into a pair: that upper layer is then
    // filled too and is ordered right after this one, so the tool position runs bottom up.
    Layer* pairedUpper = fillLayerPairing(*solid_, layer, rasterBuilder_, reporter_);
    orderLayer(layer);
    if (pairedUpper != nullptr) orderLayer(*pairedUpper);
}

Outcome ProcessController::planAllLayers() {
    return planStack({});
}

Outcome ProcessController::planStack(const std::function<void(Layer&)>& planned) {
    if (!solid_) return Outcome::nothingToDo();
    boxes_->newCommand();
    WaitCursor wait(ui_);
    std::vector<Layer*> stack;
    for (Layer& layer : solid_->layers)
        stack.push_back(&layer);
    const int threads = planningThreads > 0 ? planningThreads : hardwareThreads();
    const std::vector<LayerFill> fills = planStackFills(
        *solid_, stack, [this](const Layer& layer) { return needsPlanning(layer); }, threads);
    // Each layer is filled on a worker, its messages held back; the fills are taken up in
    // layer order on this thread, where the messages are shown and the layer is ordered,
    // bottom up: the tool position carries from each layer's tour to the next.
    std::vector<BufferedReporter> held(stack.size());
    const FillForms* forms = rasterBuilder_.forms();
    const int n = static_cast<int>(stack.size());
    const std::string what(tr("camada", "layer"));
    orderedPipeline(
        stack.size(), threads,
        [&](std::size_t i) { fillPlanned(*stack[i], fills[i], &held[i], forms); },
        [&](std::size_t i) {
            held[i].replay(reporter_);
            if (fills[i].fill) {
                orderLayer(*stack[i]);
                if (fills[i].upper != nullptr) orderLayer(*fills[i].upper);
            }
            if (planned) planned(*stack[i]);
            ui_.progress(static_cast<int>(i) + 1, n, what);
        });
    showFirstLayer();
    return Outcome::done();
}

void ProcessController::show(Layer* layer) {
    currentLayer_ = layer;
}

void ProcessController::orderLayer(Layer& layer) {
    switch (static_cast<OptimisationMode>(solid_->optimisationMode)) {
    case OptimisationMode::Full:
        toolPosition = orderLayerFull(layer, toolPosition);
        break;
    case OptimisationMode::Partial:
        toolPosition = orderLayerPartial(layer, toolPosition);
        break;
    default:
        numberLayerInListOrder(layer);
        break;
    }
}

void ProcessController::showFirstLayer() {
    if (!solid_) return;
    if (Layer* first = solid_->layers.front()) {
        show(first);
        planLayer(*first);
    }
    ui_.redraw();
    inSupportLayers_ = false;
}

void ProcessController::showLastLayer() {
    if (!solid_) return;
    if (Layer* last = solid_->layers.back()) {
        show(last);
        inSupportLayers_ = false;
        planLayer(*last);
    }
    ui_.redraw();
}

void ProcessController::showLayerBelow() {
    if (!solid_) return;
    Layer* below = inSupportLayers_ ? nullptr : neighbour(solid_->layers, currentLayer_, -1);
    if (below != nullptr) {
        show(below);
        planLayer(*below);
    } else {
        // Below the first part layer lies the raft, top layer first; below its bottom layer
        // nothing changes.
        Layer* next = inSupportLayers_ ? neighbour(solid_->supportLayers, currentLayer_, 1)
                                       : solid_->supportLayers.front();
        inSupportLayers_ = true;
        if (next != nullptr) show(next);
    }
    ui_.redraw();
}

void ProcessController::showLayerAbove() {
    if (!solid_) return;
    Layer* above = inSupportLayers_ ? neighbour(solid_->supportLayers, currentLayer_, -1) : nullptr;
    if (above != nullptr) {
        show(above);
    } else {
        // Above the top support layer comes the first part layer; above the last part layer
        // nothing changes.
        Layer* next = inSupportLayers_ || currentLayer_ == nullptr
                          ? solid_->layers.front()
                          : neighbour(solid_->layers, currentLayer_, 1);
        inSupportLayers_ = false;
        if (next != nullptr) {
            show(next);
            planLayer(*next);
        }
    }
    ui_.redraw();
}

} // namespace vek
