/*
 * Keeps the FDM parameter texts, the choice of layers they apply to and the layer table, and hands
 * itself to the controller when the user applies. The solid is loaded before the layer record,
 * because loading the record selects all layers and takes the end of that range from the stored
 * layer count. After the controller has sliced again, resliced brings the count, viewed layer and
 * thicknesses up to date without touching the texts.
 */
#include "app/FdmDialog.hpp"

#include "app/ProcessController.hpp"
#include "base/Constants.hpp"
#include "base/Solid.hpp"
#include "base/TextFormat.hpp"

namespace vek {

namespace {

constexpr double MAX_LAYER_NUMBER = 999999;
constexpr double MAX_ARC_DEGREES = 180;

} // namespace

FdmDialog::FdmDialog() {
    values_.addField(THICKNESS_ID, "Espessura da Camada", FieldRange{0, 100});
    values_.addField(CONTOUR_ID, "Espessura do Contorno", FieldRange{0, 100});
    values_.addField(RASTER_ID, "Espessura do Raster", FieldRange{0, 100});
    values_.addField(GAP_ID, "Gap");
    values_.addField(ANGLE_ID, "Ângulo do Raster", FieldRange{0, 360});
    values_.addField(FROM_ID, "De:", FieldRange{0, MAX_LAYER_NUMBER, true});
    values_.addField(TO_ID, "Até:", FieldRange{0, MAX_LAYER_NUMBER, true});
    values_.addField(ARC_ID, "Ângulo Arco - Ajuste", FieldRange{0, MAX_ARC_DEGREES});
    values_.addCheck(ROTATE_ID, true);
    values_.addCheck(DOUBLE_SUPPORT_ID, false);
    values_.addCheck(MAKE_CONTOUR_ID, true);
}

void FdmDialog::load(const Solid& solid) {
    layerCount_ = solid.layers.count();
    values_.setChecked(DOUBLE_SUPPORT_ID, solid.doubleSupport);
    // The solid stores the mode as a number; anything but 1 or 2 reads as no optimisation.
    switch (solid.optimisationMode) {
    case 1:
        mode_ = OptimisationMode::Full;
        break;
    case 2:
        mode_ = OptimisationMode::Partial;
        break;
    default:
        mode_ = OptimisationMode::None;
        break;
    }
    refreshTable(&solid);
}

void FdmDialog::load(const LayerParams& viewed, int layerNumber) {
    values_.setText(THICKNESS_ID, numberText(viewed.layerThickness()));
    values_.setText(CONTOUR_ID, numberText(viewed.contourWidth()));
    values_.setText(RASTER_ID, numberText(viewed.rasterWidth()));
    values_.setText(GAP_ID, numberText(viewed.rasterGap()));
    values_.setText(ANGLE_ID, roundedDegreesText(viewed.baseAngle()));
    values_.setText(ARC_ID, degreesText(viewed.arcAdjustAngle()));
    values_.setChecked(MAKE_CONTOUR_ID, viewed.makeContour());
    viewedNumber_ = layerNumber;
    viewedThickness_ = viewed.layerThickness();
    lastAppliedThickness_ = viewed.layerThickness();
    // Each load falls back to all layers, which also sets the range to 1 up to the layer count;
    // with a count still at 0 that range is empty.
    selectApplyTo(ApplyTo::AllLayers);
}

// Sets the range along with the choice: with 40 layers and layer 7 viewed, all layers gives 1 to
// 40 and the viewed layer 7 to 7. A layer range starts as 0 to 0, which names no layer since they
// count from 1. Leaving all layers overwrites a typed thickness with the viewed layer's, and going
// back does not restore it.
void FdmDialog::selectApplyTo(ApplyTo choice) {
    applyTo_ = choice;
    switch (choice) {
    case ApplyTo::AllLayers:
        setRange(1, layerCount_);
        break;
    case ApplyTo::ViewedLayer:
        values_.setText(THICKNESS_ID, thicknessText(viewedThickness_));
        setRange(viewedNumber_, viewedNumber_);
        break;
    case ApplyTo::LayerRange:
        values_.setText(THICKNESS_ID, thicknessText(viewedThickness_));
        setRange(0, 0);
        break;
    }
}

bool FdmDialog::isEnabled(int controlId) const {
    switch (controlId) {
    case THICKNESS_ID:
        return applyTo_ == ApplyTo::AllLayers;
    case FROM_ID:
    case TO_ID:
        return applyTo_ == ApplyTo::LayerRange;
    // The contour width follows its check box directly, so it needs no update when the box
    // changes.
    case CONTOUR_ID:
        return values_.checked(MAKE_CONTOUR_ID);
    case ARC_ID:
        return false;
    default:
        return true;
    }
}

Outcome FdmDialog::apply() {
    if (controller_ == nullptr) return Outcome::nothingToDo();
    return controller_->applyFdmParameters(*this);
}

std::optional<FieldProblem> FdmDialog::validate() const {
    // The arc angle can't be edited, so a bad text there must not keep the user from closing with
    // OK. Other greyed fields are still checked.
    return values_.firstProblem([](int id) { return id == ARC_ID; });
}

void FdmDialog::setRange(int start, int end) {
    rangeStart_ = start;
    rangeEnd_ = end;
}

void FdmDialog::resliced(int layerCount, const LayerParams* viewed, int viewedNumber,
                         float appliedThickness) {
    layerCount_ = layerCount;
    viewedNumber_ = viewedNumber;
    // With no viewed layer the former thickness stays, so a later change of choice still has a
    // value to show.
    if (viewed != nullptr) viewedThickness_ = viewed->layerThickness();
    lastAppliedThickness_ = appliedThickness;
}

std::string fdmTableLine(int lineNumber, const LayerParams& p) {
    return text::format("{}:\t{}\t{}\t{}\t{}\r\n", lineNumber, text::fixed<3>(p.contourWidth()),
                        text::fixed<3>(p.rasterWidth()), text::fixed<3>(p.layerThickness()),
                        text::fixed<2>(p.layerAngle() * 180.0f / PI));
}

// Rebuilt from scratch each time; clearing before the null check is what empties the table when
// there is no solid.
void FdmDialog::refreshTable(const Solid* solid) {
    table_.clear();
    if (solid == nullptr) return;
    int line = 0;
    for (const Layer& layer : solid->layers)
        table_ += fdmTableLine(++line, layer.params);
}

} // namespace vek
