/*
 * Moves one layer record into text fields and builds a new one from them. load() fills the shared
 * fields, then lets the derived dialog fill its own through loadOwn(); result() mirrors that with
 * storeOwn(). The apply-to choice decides whether the thickness can be edited, and validate() and
 * result() both follow it.
 */
#include "app/RecordDialog.hpp"

#include "base/Constants.hpp"

namespace vek {

float radiansOf(float degrees) {
    return degrees * PI / 180.0f;
}

RecordDialog::RecordDialog() {
    values_.addField(THICKNESS_ID, "Espessura da Camada", FieldRange{0, 100});
    values_.addField(CONTOUR_ID, "Espessura do Contorno", FieldRange{0, 100});
    values_.addField(RASTER_ID, "Espessura do Raster", FieldRange{0, 100});
    values_.addField(ANGLE_ID, "Ângulo do Raster", FieldRange{0, 360});
}

void RecordDialog::load(const LayerParams& target) {
    target_ = target;
    values_.setText(THICKNESS_ID, numberText(target.layerThickness()));
    values_.setText(CONTOUR_ID, numberText(target.contourWidth()));
    values_.setText(RASTER_ID, numberText(target.rasterWidth()));
    values_.setText(ANGLE_ID, roundedDegreesText(target.layerAngle()));
    loadOwn(target);
    // Run again once the fields are filled: a viewed-layer choice kept from before must put its
    // thickness text over the one just set.
    selectApplyTo(applyTo_);
}

void RecordDialog::selectApplyTo(ApplyTo choice) {
    applyTo_ = choice == ApplyTo::ViewedLayer ? ApplyTo::ViewedLayer : ApplyTo::AllLayers;
    if (applyTo_ == ApplyTo::ViewedLayer)
        values_.setText(THICKNESS_ID, thicknessText(target_.layerThickness()));
}

bool RecordDialog::isEnabled(int controlId) const {
    if (controlId == THICKNESS_ID) return applyTo_ == ApplyTo::AllLayers;
    return !shownOnly(controlId);
}

std::optional<FieldProblem> RecordDialog::validate() const {
    return values_.firstProblem(
        [this](int id) { return shownOnly(id) || (id == THICKNESS_ID && !isEnabled(id)); });
}

LayerParams RecordDialog::result() const {
    LayerParams r;
    // The angle shown came from the target's layer angle, but it is stored as the new record's
    // base angle.
    r.setBaseAngle(radiansOf(values_.number(ANGLE_ID)));
    r.setContourWidth(values_.number(CONTOUR_ID));
    r.setRasterWidth(values_.number(RASTER_ID));
    r.setLayerThickness(isEnabled(THICKNESS_ID) ? values_.number(THICKNESS_ID)
                                                : target_.layerThickness());
    // Runs last, so a derived dialog can override what was set above.
    storeOwn(r);
    return r;
}

} // namespace vek
