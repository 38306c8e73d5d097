/*
 * Supplies the HPGL fields with their limits, and the load and store steps for what is particular
 * to this dialog: the two check boxes and the arc angle.
 */
#include "app/HpglDialog.hpp"

namespace vek {

namespace {

// The HPGL machine's limits: 0.04 in per layer, 0.08 in per road.
constexpr double MAX_THICKNESS = 1.016;
constexpr double MAX_WIDTH = 2.032;

} // namespace

HpglDialog::HpglDialog() {
    // Starts from an empty set, so that only the fields added below are present whatever was there
    // before.
    values_ = DialogFields();
    values_.addField(THICKNESS_ID, "Espessura da Camada", FieldRange{0, MAX_THICKNESS});
    values_.addField(CONTOUR_ID, "Espessura do Contorno", FieldRange{0, MAX_WIDTH});
    values_.addField(RASTER_ID, "Espessura do Raster", FieldRange{0, MAX_WIDTH});
    values_.addField(ANGLE_ID, "Ângulo do Raster", FieldRange{0, 360});
    values_.addCheck(ZIGZAG_ID, true);
    values_.addCheck(ALTERNATE_ID, false);
}

void HpglDialog::loadOwn(const LayerParams& target) {
    values_.setChecked(ZIGZAG_ID, target.zigzag());
    values_.setChecked(ALTERNATE_ID, target.alternateDirection());
}

void HpglDialog::storeOwn(LayerParams& r) const {
    // There is no field to read this angle from, so it is carried over from the target record.
    r.setArcAdjustAngle(target_.arcAdjustAngle());
    r.setZigzag(values_.checked(ZIGZAG_ID));
    r.setAlternateDirection(values_.checked(ALTERNATE_ID));
}

} // namespace vek
