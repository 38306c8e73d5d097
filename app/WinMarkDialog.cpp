/*
 * Adds an arc angle and two check boxes to the shared record fields, showing the angle in degrees
 * on load and turning it back into radians on store.
 */
#include "app/WinMarkDialog.hpp"

namespace vek {

WinMarkDialog::WinMarkDialog() {
    // Added without a range of its own, unlike the shared fields.
    values_.addField(ARC_ID, "Ângulo Arco");
    values_.addCheck(ZIGZAG_ID, true);
    values_.addCheck(ALTERNATE_ID, false);
}

void WinMarkDialog::loadOwn(const LayerParams& target) {
    values_.setText(ARC_ID, roundedDegreesText(target.arcAdjustAngle()));
    values_.setChecked(ZIGZAG_ID, target.zigzag());
    values_.setChecked(ALTERNATE_ID, target.alternateDirection());
}

void WinMarkDialog::storeOwn(LayerParams& r) const {
    r.setArcAdjustAngle(radiansOf(values_.number(ARC_ID)));
    r.setZigzag(values_.checked(ZIGZAG_ID));
    r.setAlternateDirection(values_.checked(ALTERNATE_ID));
}

} // namespace vek
