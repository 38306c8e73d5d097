/*
 * Sets up the edit fields and check box of the Bioextruder dialog and moves their values between a
 * LayerParams record and the text on screen. The constructor must add each control first, because
 * loading or reading an id that was never added throws.
 */
#include "app/BioextruderDialog.hpp"

#include <string>

namespace vek {

namespace {

constexpr double MAX_SPEED = 30;
constexpr double MAX_DWELL = 3200;

} // namespace

BioextruderDialog::BioextruderDialog() {
    values_.addField(GAP_ID, "Gap");
    values_.addField(SCAN_SPEED_ID, "Velocidade de Varrimento [0,30]",
                     FieldRange{0, MAX_SPEED, true});
    values_.addField(POSITIONING_SPEED_ID, "Velocidade de Posicionamento [0,30]",
                     FieldRange{0, MAX_SPEED, true});
    values_.addField(DWELL_TIME_ID, "Tempo de Paragem [0,3200]", FieldRange{0, MAX_DWELL, true});
    values_.addField(ARC_ID, "Ângulo Arco - Ajuste");
    values_.addCheck(MAKE_CONTOURS_ID, true);
}

bool BioextruderDialog::isEnabled(int controlId) const {
    // The contour width follows the check box at once; the base class decides for the other
    // controls.
    if (controlId == CONTOUR_ID) return values_.checked(MAKE_CONTOURS_ID);
    return RecordDialog::isEnabled(controlId);
}

void BioextruderDialog::loadOwn(const LayerParams& target) {
    values_.setChecked(MAKE_CONTOURS_ID, target.makeContour());
    values_.setText(GAP_ID, numberText(target.rasterGap()));
    values_.setText(SCAN_SPEED_ID, std::to_string(target.scanSpeed()));
    values_.setText(POSITIONING_SPEED_ID, std::to_string(target.positioningSpeed()));
    values_.setText(DWELL_TIME_ID, std::to_string(target.dwellTime()));
    values_.setText(ARC_ID, roundedDegreesText(target.arcAdjustAngle()));
}

// Text that is not a number is stored as 0, so the fields must have passed their check before this
// runs.
void BioextruderDialog::storeOwn(LayerParams& r) const {
    // Taken from the target, not from the box, whose text is rounded to two decimals and would
    // lose precision.
    r.setArcAdjustAngle(target_.arcAdjustAngle());
    r.setRasterGap(values_.number(GAP_ID));
    r.setMakeContour(values_.checked(MAKE_CONTOURS_ID));
    r.setScanSpeed(values_.wholeNumber(SCAN_SPEED_ID));
    r.setPositioningSpeed(values_.wholeNumber(POSITIONING_SPEED_ID));
    r.setDwellTime(values_.wholeNumber(DWELL_TIME_ID));
}

} // namespace vek
