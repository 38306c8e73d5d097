/*
 * Copies the three EAIR settings out of a solid and, through storeInto, back again; edits in
 * between leave the solid untouched.
 */
#include "app/EairDialog.hpp"

#include "base/Solid.hpp"

namespace vek {

EairDialog EairDialog::fromSolid(const Solid& solid) {
    EairDialog d;
    d.apply_ = solid.eairEnabled;
    d.contour_ = solid.params.thickRegionContour();
    d.rotate_ = solid.params.thickRasterRotate90();
    return d;
}

// The two dependent settings are stored even when the method is off, so their choices are kept.
void EairDialog::storeInto(Solid& solid) const {
    solid.eairEnabled = apply_;
    solid.params.setThickRegionContour(contour_);
    solid.params.setThickRasterRotate90(rotate_);
}

bool EairDialog::isEnabled(int controlId) const {
    if (controlId == CONTOUR_ID || controlId == ROTATE_ID) return apply_;
    return true;
}

} // namespace vek
