/*
 * Shows the current shrinkage coefficients as text and takes them back on OK, once X, Y and Z have
 * each passed the check.
 */
#include "app/ShrinkageDialog.hpp"

#include "app/DialogNumber.hpp"
#include "base/Messages.hpp"

#include <cmath>
#include <utility>

namespace vek {

bool usableShrinkage(float coefficient) {
    // Zero would flatten the part along that axis and a negative value would mirror it.
    return std::isfinite(coefficient) && coefficient > 0.0f;
}

ShrinkageDialog::ShrinkageDialog(const Shrinkage& current)
    : x(dialogNumberText(current.x)), y(dialogNumberText(current.y)),
      z(dialogNumberText(current.z)), result_(current) {}

std::optional<std::string> ShrinkageDialog::pressOk() {
    const std::pair<const char*, const std::string*> fields[] = {{"X", &x}, {"Y", &y}, {"Z", &z}};
    float values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const auto value = parseDialogNumber(*fields[i].second);
        if (!value || !usableShrinkage(*value))
            return messages::shrinkageNotUsable(fields[i].first, *fields[i].second);
        values[i] = *value;
    }
    // All three are replaced together; after a bad field the result still holds the earlier
    // coefficients.
    result_ = {values[0], values[1], values[2]};
    return std::nullopt;
}

} // namespace vek
