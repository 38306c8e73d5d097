// "Alterar Parâmetros" of the process controller: which record a parameter dialog starts
// from, and how its result reaches the solid's default record, the viewed layer, all
// layers or (FDM) a range of layers.
#include "app/ProcessController.hpp"

#include "app/BioextruderDialog.hpp"
#include "app/FabAtHomeDialog.hpp"
#include "app/FdmDialog.hpp"
#include "app/HpglDialog.hpp"
#include "app/MessageBoxReporter.hpp"
#include "app/WinMarkDialog.hpp"
#include "base/Constants.hpp"
#include "base/Messages.hpp"
#include "model/SlicerPlan.hpp"

#include <cmath>

namespace vek {

namespace {

// Degrees to radians as the FDM dialog converts its arc-adjust angle.
constexpr float ARC_RADIANS_PER_DEGREE = 0.017453292f;
constexpr float RIGHT_ANGLE = 1.5707964f;

// Everything a fill made on the layer goes, and the layer is planned again the next time
// something reaches it.
void clearFill(Layer& layer) {
    layer.clearFill();
    layer.crossRasterPaths.clear();
    layer.filled = false;
}

// The four copies every kind makes: the base angle from the result's layer angle (the
// record keeps its own number, so its layer angle is recomputed), both widths and the
// arc-adjust angle.
void copyAngleAndWidths(LayerParams& x, const LayerParams& r) {
    x.setBaseAngle(r.layerAngle());
    x.setContourWidth(r.contourWidth());
    x.setRasterWidth(r.rasterWidth());
    x.setArcAdjustAngle(r.arcAdjustAngle());
}

void copyDirection(LayerParams& x, const LayerParams& r) {
    x.setZigzag(r.zigzag());
    x.setAlternateDirection(r.alternateDirection());
}

void copyBioextruderValues(LayerParams& x, const LayerParams& r) {
    x.setScanSpeed(r.scanSpeed());
    x.setPositioningSpeed(r.positioningSpeed());
    x.setDwellTime(r.dwellTime());
}

void copyGapAndContour(LayerParams& x, const LayerParams& r) {
    x.setRasterGap(r.rasterGap());
    x.setMakeContour(r.makeContour());
}

} // namespace

LayerParams& ProcessController::parameterTarget() {
    return currentLayer_ != nullptr ? currentLayer_->params : solid_->params;
}

Outcome ProcessController::changeParameters() {
    if (!solid_ || status_.state < ProcessState::Sliced) return Outcome::nothingToDo();
    boxes_->newCommand();
    if (inSupportLayers_) showFirstLayer();
    switch (status_.kind) {
    case ProcessKind::SlsWinMark: {
        WinMarkDialog dialog;
        dialog.load(parameterTarget());
        if (!ui_.runWinMarkDialog(dialog)) return Outcome::nothingToDo();
        applyWinMarkResult(dialog.result(), dialog.viewedLayerOnly());
        break;
    }
    case ProcessKind::SlsHpgl: {
        HpglDialog dialog;
        dialog.load(parameterTarget());
        if (!ui_.runHpglDialog(dialog)) return Outcome::nothingToDo();
        applyHpglResult(dialog.result(), dialog.viewedLayerOnly());
        break;
    }
    case ProcessKind::Bioextruder: {
        BioextruderDialog dialog;
        dialog.load(parameterTarget());
        if (!ui_.runBioextruderDialog(dialog)) return Outcome::nothingToDo();
        applyBioextruderResult(dialog.result(), dialog.viewedLayerOnly());
        break;
    }
    case ProcessKind::FabAtHome:
        return changeFabAtHomeParameters();
    case ProcessKind::Fdm:
    case ProcessKind::Kavon: {
        FdmDialog dialog;
        dialog.load(*solid_);
        dialog.load(parameterTarget(), currentLayer_ != nullptr ? currentLayer_->layerNumber : 0);
        dialog.setMainWindow(*this);
        ui_.runFdmDialog(dialog);
        showFirstLayer();
        break;
    }
    }
    ui_.redraw();
    return Outcome::done();
}

void ProcessController::applyWinMarkResult(const LayerParams& r, bool viewedOnly) {
    LayerParams& target = parameterTarget();
    if (r.layerThickness() != target.layerThickness()) {
        status_.state = ProcessState::Loaded;
    } else if (viewedOnly) {
        copyAngleAndWidths(target, r);
        copyDirection(target, r);
        refillViewedLayer();
    } else {
        copyAngleAndWidths(solid_->params, r);
        copyDirection(solid_->params, r);
        for (Layer& layer : solid_->layers) {
            copyAngleAndWidths(layer.params, r);
            copyDirection(layer.params, r);
            clearFill(layer);
        }
        showFirstLayer();
    }
    solid_->params.setLayerThickness(r.layerThickness());
}

void ProcessController::applyHpglResult(const LayerParams& r, bool viewedOnly) {
    if (viewedOnly) {
        if (currentLayer_ == nullptr) return;
        copyAngleAndWidths(currentLayer_->params, r);
        copyDirection(currentLayer_->params, r);
        refillViewedLayer();
        return;
    }
    copyAngleAndWidths(solid_->params, r);
    for (Layer& layer : solid_->layers) {
        copyAngleAndWidths(layer.params, r);
        layer.params.setLayerThickness(r.layerThickness());
        copyDirection(layer.params, r);
        clearFill(layer);
    }
    if (r.layerThickness() != solid_->params.layerThickness()) {
        status_.state = ProcessState::Loaded;
        solid_->params.setLayerThickness(r.layerThickness());
    }
    showFirstLayer();
}

void ProcessController::applyBioextruderResult(const LayerParams& r, bool viewedOnly) {
    LayerParams& target = parameterTarget();
    if (r.layerThickness() != target.layerThickness()) {
        // The layers keep what they have until the part is sliced again.
        status_.state = ProcessState::Loaded;
        LayerParams& p = solid_->params;
        p.setLayerThickness(r.layerThickness());
        copyAngleAndWidths(p, r);
        copyBioextruderValues(p, r);
        copyGapAndContour(p, r);
    } else if (viewedOnly) {
        copyAngleAndWidths(target, r);
        copyGapAndContour(target, r);
        copyBioextruderValues(target, r);
        refillViewedLayer();
    } else {
        copyAngleAndWidths(solid_->params, r);
        copyGapAndContour(solid_->params, r);
        for (Layer& layer : solid_->layers) {
            copyAngleAndWidths(layer.params, r);
            copyGapAndContour(layer.params, r);
            copyBioextruderValues(layer.params, r);
            clearFill(layer);
        }
        showFirstLayer();
    }
}

void ProcessController::refillViewedLayer() {
    if (currentLayer_ == nullptr || inSupportLayers_ || status_.state != ProcessState::Filled)
        return;
    clearFill(*currentLayer_);
    planLayer(*currentLayer_);
}

Outcome ProcessController::changeFabAtHomeParameters() {
    LayerParams& target = parameterTarget();
    FabAtHomeDialog dialog;
    dialog.load(target);
    if (ui_.runFabAtHomeDialog(dialog)) {
        const float thickness = target.layerThickness();
        dialog.storeInto(target);
        // A new thickness takes effect when the part is sliced again.
        if (target.layerThickness() != thickness) status_.state = ProcessState::Loaded;
        refillViewedLayer();
    }
    const LayerParams record = target;
    if (currentLayer_ != nullptr) currentLayer_->params = record;
    solid_->params = record;
    showFirstLayer();
    ui_.redraw();
    return Outcome::done();
}

Outcome ProcessController::refuseParameters(const Message& message) {
    showStepMessage(message, MessageIcon::Warning);
    return Outcome::refused(message);
}

Outcome ProcessController::applyFdmParameters(FdmDialog& d) {
    if (!solid_) return Outcome::nothingToDo();
    boxes_->newCommand();
    const DialogFields& v = d.values();
    using D = FdmDialog;
    for (int id : {D::THICKNESS_ID, D::CONTOUR_ID, D::RASTER_ID, D::ANGLE_ID, D::ARC_ID, D::GAP_ID})
        if (!fieldNumber(v.text(id)) || !std::isfinite(v.number(id)))
            return refuseParameters(messages::fieldNotANumber(v.label(id)));
    const float thickness = v.number(D::THICKNESS_ID);
    const float rasterWidth = v.number(D::RASTER_ID);
    const float gap = v.number(D::GAP_ID);
    // These are read without the dialog's ranges, but a spacing or thickness that never
    // advances would make the raster or the slicing run forever.
    if (!(rasterWidth + gap > 0))
        return refuseParameters(messages::rasterSpacingRefused(rasterWidth + gap));

    int start = d.rangeStart();
    int end = d.rangeEnd();
    const ApplyTo choice = d.applyTo();
    if (choice == ApplyTo::LayerRange) {
        for (int id : {D::FROM_ID, D::TO_ID})
            if (!fieldNumber(v.text(id)))
                return refuseParameters(messages::fieldNotANumber(v.label(id)));
        start = v.wholeNumber(D::FROM_ID);
        end = v.wholeNumber(D::TO_ID);
        d.setRange(start, end);
    } else if (choice == ApplyTo::ViewedLayer) {
        start = end = d.viewedLayerNumber();
    }
    const bool reslice = choice == ApplyTo::AllLayers && thickness != d.lastAppliedThickness();
    if (reslice) {
        LayerParams planned = solid_->params;
        planned.setLayerThickness(thickness);
        if (auto refusal = checkUniformPlan(planned, solid_->box.minZ, solid_->box.maxZ))
            return refuseParameters(*refusal);
    } else if (choice != ApplyTo::AllLayers && (end > solid_->layers.count() || end < start)) {
        return refuseParameters(messages::invalidInterval());
    }

    solid_->optimisationMode = static_cast<std::int32_t>(d.optimisationMode());
    if (choice == ApplyTo::AllLayers) {
        start = 1;
        end = solid_->layers.count();
    }
    if (reslice) {
        if (Outcome sliced = resliceForFdm(d, thickness); !sliced.isDone()) return sliced;
        end = solid_->layers.count();
    }
    if (end > solid_->layers.count() || end < start)
        return refuseParameters(messages::invalidInterval());

    const float angle = v.number(D::ANGLE_ID) * PI / 180.0f;
    const float increment = v.checked(D::ROTATE_ID) ? RIGHT_ANGLE : 0.0f;
    for (Layer& layer : solid_->layers) {
        if (layer.layerNumber < start || layer.layerNumber > end) continue;
        LayerParams& p = layer.params;
        if (choice == ApplyTo::AllLayers) p.setLayerThickness(thickness);
        p.setContourWidth(v.number(D::CONTOUR_ID));
        p.setRasterWidth(rasterWidth);
        p.setBaseAngle(angle);
        p.setAngleIncrement(increment);
        p.setArcAdjustAngle(v.number(D::ARC_ID) * ARC_RADIANS_PER_DEGREE);
        p.setRasterGap(gap);
        p.setMakeContour(v.checked(D::MAKE_CONTOUR_ID));
        clearFill(layer);
        layer.supportContours.clear();
        layer.supportPaths.clear();
    }
    d.refreshTable(solid_.get());
    const bool doubleSupport = v.checked(D::DOUBLE_SUPPORT_ID);
    if (doubleSupport != solid_->doubleSupport || start == 1) {
        solid_->doubleSupport = doubleSupport;
        if (Outcome supported = support(); !supported.isDone()) return supported;
        if (Outcome filled = fill(); !filled.isDone()) return filled;
    }
    if (choice == ApplyTo::AllLayers)
        d.resliced(solid_->layers.count(),
                   reslice && currentLayer_ ? &currentLayer_->params : nullptr,
                   reslice && currentLayer_ ? currentLayer_->layerNumber : d.viewedLayerNumber(),
                   thickness);
    ui_.redraw();
    return Outcome::done();
}

Outcome ProcessController::resliceForFdm(FdmDialog& d, float thickness) {
    status_.state = ProcessState::Loaded;
    currentLayer_ = nullptr;
    inSupportLayers_ = false;
    solid_->layers.clear();
    solid_->supportLayers.clear();
    solid_->params.setLayerThickness(thickness);
    Outcome sliced = sliceSolid(Heights::Uniform, SizeWarnings::Shown);
    d.resliced(solid_->layers.count(), currentLayer_ ? &currentLayer_->params : nullptr,
               currentLayer_ ? currentLayer_->layerNumber : 0, thickness);
    return sliced;
}

} // namespace vek
