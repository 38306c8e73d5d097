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
#include <variant>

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

// Needs a solid. Returns the live record, not a copy: the viewed layer's, or the solid's default
// when no layer is in view. A call after the view has moved can therefore give another record.
LayerParams& ProcessController::parameterTarget() {
    return currentLayer_ != nullptr ? currentLayer_->params : solid_->params;
}

// Loads a dialog for the current kind from the target record and, once it is accepted, passes its
// result to that kind's apply method. A cancelled WinMark, HPGL or Bioextruder dialog leaves the
// records as they were; so does the whole command before slicing.
Outcome ProcessController::changeParameters() {
    if (!solid_ || status_.state < ProcessState::Sliced) return Outcome::nothingToDo();
    boxes_->newCommand();
    // Done before a dialog loads, because parameterTarget picks the record by currentLayer_.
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
        // No result is taken over after the dialog closes: the FDM values reach the layers through
        // applyFdmParameters, which is handed the dialog itself.
        ui_.runFdmDialog(dialog);
        showFirstLayer();
        break;
    }
    }
    ui_.redraw();
    return Outcome::done();
}

// A changed thickness outranks the choice of layers: with 0.25 in the target and 0.3 in the
// result, the state falls back to Loaded and the solid's default gets 0.3, while angles, widths
// and directions stay as they were. Otherwise the values go to the viewed layer, or to the default
// and each layer, whose fills are cleared.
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

// For the viewed layer alone the thickness in the result is ignored, and without such a layer
// nothing happens. Otherwise every layer takes the thickness too, and a difference from the
// solid's default also sends the state back to Loaded.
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

// A changed thickness is handled first, even if only the viewed layer was chosen: the solid's
// default then takes the new values and the layers are left alone.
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

// Plans the viewed layer again with its new values. It acts only in the Filled state, so a caller
// that has just set Loaded can call it without a new fill being made. clearFill has to come before
// planLayer, so that the layer counts as unfilled when it is planned.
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
        // Read before storeInto overwrites the live record, so that a change can still be noticed.
        const float thickness = target.layerThickness();
        dialog.storeInto(target);
        // A new thickness takes effect when the part is sliced again.
        if (target.layerThickness() != thickness) status_.state = ProcessState::Loaded;
        refillViewedLayer();
    }
    // With a layer in view the target is that layer's record: copying it to the solid makes it the
    // default as well, while the other layers keep theirs.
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

namespace {

// The six numbers of the FDM dialog as "Aplicar" reads them, without the dialog's ranges.
struct FdmValues {
    float thickness = 0;    // mm
    float contourWidth = 0; // mm
    float rasterWidth = 0;  // mm
    float angle = 0;        // radians
    float arcAdjust = 0;    // radians
    float gap = 0;          // mm
    float increment = 0;    // radians
    bool makeContour = true;
};

// The values, or the message that refuses them: a field that holds no finite number, or a
// raster spacing that would never advance the raster.
std::variant<FdmValues, Message> readFdmValues(const FdmDialog& d) {
    using D = FdmDialog;
    const DialogFields& v = d.values();
    for (int id : {D::THICKNESS_ID, D::CONTOUR_ID, D::RASTER_ID, D::ANGLE_ID, D::ARC_ID, D::GAP_ID})
        if (!fieldNumber(v.text(id)) || !std::isfinite(v.number(id)))
            return messages::fieldNotANumber(v.label(id));
    FdmValues f;
    f.thickness = v.number(D::THICKNESS_ID);
    f.contourWidth = v.number(D::CONTOUR_ID);
    f.rasterWidth = v.number(D::RASTER_ID);
    // The dialog holds degrees and the records radians: 45 becomes about 0.785.
    f.angle = v.number(D::ANGLE_ID) * PI / 180.0f;
    f.arcAdjust = v.number(D::ARC_ID) * ARC_RADIANS_PER_DEGREE;
    f.gap = v.number(D::GAP_ID);
    f.increment = v.checked(D::ROTATE_ID) ? RIGHT_ANGLE : 0.0f;
    f.makeContour = v.checked(D::MAKE_CONTOUR_ID);
    // A negative gap may narrow the spacing but not use it up: width 0.5 with gap -0.2 gives 0.3
    // and passes, with gap -0.5 it gives 0 and is refused.
    if (!(f.rasterWidth + f.gap > 0)) return messages::rasterSpacingRefused(f.rasterWidth + f.gap);
    return f;
}

void applyFdmValues(Layer& layer, const FdmValues& f, bool withThickness) {
    LayerParams& p = layer.params;
    // Off for a viewed layer or a range, whose layers keep the thickness they already have.
    if (withThickness) p.setLayerThickness(f.thickness);
    p.setContourWidth(f.contourWidth);
    p.setRasterWidth(f.rasterWidth);
    p.setBaseAngle(f.angle);
    p.setAngleIncrement(f.increment);
    p.setArcAdjustAngle(f.arcAdjust);
    p.setRasterGap(f.gap);
    p.setMakeContour(f.makeContour);
    clearFill(layer);
    layer.supportContours.clear();
    layer.supportPaths.clear();
}

} // namespace

// Reads and checks the dialog, works out an inclusive range of layer numbers, slices again if
// needed, then writes the values to the layers in that range. Support and fill are redone when the
// range starts at layer 1 or the double support choice changed. A step that does not come to done
// ends the command with its own outcome.
Outcome ProcessController::applyFdmParameters(FdmDialog& d) {
    if (!solid_) return Outcome::nothingToDo();
    boxes_->newCommand();
    const auto read = readFdmValues(d);
    if (const Message* refusal = std::get_if<Message>(&read)) return refuseParameters(*refusal);
    const FdmValues& f = std::get<FdmValues>(read);
    const DialogFields& v = d.values();

    int start = d.rangeStart();
    int end = d.rangeEnd();
    const ApplyTo choice = d.applyTo();
    if (choice == ApplyTo::LayerRange) {
        for (int id : {FdmDialog::FROM_ID, FdmDialog::TO_ID})
            if (!fieldNumber(v.text(id)))
                return refuseParameters(messages::fieldNotANumber(v.label(id)));
        start = v.wholeNumber(FdmDialog::FROM_ID);
        end = v.wholeNumber(FdmDialog::TO_ID);
        d.setRange(start, end);
    } else if (choice == ApplyTo::ViewedLayer) {
        start = end = d.viewedLayerNumber();
    }
    // All layers with the thickness last applied only get new values; a different thickness needs
    // new layers.
    const bool reslice = choice == ApplyTo::AllLayers && f.thickness != d.lastAppliedThickness();
    // Everything that can refuse is checked before anything changes.
    if (reslice) {
        // The thickness is tried on a copy, so that a refused plan leaves the solid as it is.
        LayerParams planned = solid_->params;
        planned.setLayerThickness(f.thickness);
        if (auto refusal = checkUniformPlan(planned, solid_->box.minZ, solid_->box.maxZ))
            return refuseParameters(*refusal);
    } else if (choice != ApplyTo::AllLayers && (end > solid_->layers.count() || end < start)) {
        // With 10 layers, 3 to 12 and 5 to 4 both end here. For all layers the end is not known
        // until after a possible reslice.
        return refuseParameters(messages::invalidInterval());
    }

    solid_->optimisationMode = static_cast<std::int32_t>(d.optimisationMode());
    if (choice == ApplyTo::AllLayers) start = 1;
    if (reslice) {
        if (Outcome sliced = resliceForFdm(d, f.thickness); !sliced.isDone()) return sliced;
    }
    // Counted only now, since slicing again may have changed the number of layers.
    if (choice == ApplyTo::AllLayers) end = solid_->layers.count();
    // This also catches an empty list for all layers: end is then 0 and start is 1.
    if (end > solid_->layers.count() || end < start)
        return refuseParameters(messages::invalidInterval());

    for (Layer& layer : solid_->layers)
        if (layer.layerNumber >= start && layer.layerNumber <= end)
            applyFdmValues(layer, f, choice == ApplyTo::AllLayers);
    d.refreshTable(solid_.get());
    const bool doubleSupport = v.checked(FdmDialog::DOUBLE_SUPPORT_ID);
    if (doubleSupport != solid_->doubleSupport || start == 1) {
        solid_->doubleSupport = doubleSupport;
        if (Outcome supported = support(); !supported.isDone()) return supported;
        if (Outcome filled = fill(); !filled.isDone()) return filled;
    }
    if (choice == ApplyTo::AllLayers)
        d.resliced(solid_->layers.count(), nullptr, d.viewedLayerNumber(), f.thickness);
    ui_.redraw();
    return Outcome::done();
}

// Throws away the old layers and slices with uniform heights at the new thickness. The view
// pointer is cleared before the lists it can point into. The dialog is told the new layer count
// and viewed record even when slicing is refused, and the outcome goes back to the caller.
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
