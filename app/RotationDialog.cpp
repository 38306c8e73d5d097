/*
 * Checks the three typed angles in the order X, Y, Z and turns them into one rotation step; the
 * first that is no number or out of range ends the check with a message.
 */
#include "app/RotationDialog.hpp"

#include "app/DialogNumber.hpp"
#include "base/Messages.hpp"

#include <cmath>
#include <utility>

namespace vek {

bool rotationIncrementAllowed(float degrees) {
    return std::isfinite(degrees) && degrees >= -RotationDialog::LIMIT &&
           degrees <= RotationDialog::LIMIT;
}

std::optional<std::string> RotationDialog::pressRotate() {
    const std::pair<const char*, const std::string*> fields[] = {{"X", &x}, {"Y", &y}, {"Z", &z}};
    float values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const auto value = parseDialogNumber(*fields[i].second);
        if (!value || !rotationIncrementAllowed(*value))
            return messages::rotationOutOfRange(fields[i].first, *fields[i].second);
        values[i] = *value;
    }
    // Reached only when all three passed, so a refused press leaves the earlier step untouched.
    step_ = {RotationAction::Rotate, values[0], values[1], values[2]};
    return std::nullopt;
}

} // namespace vek
