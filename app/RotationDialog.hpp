#pragma once

#include <optional>
#include <string>

namespace vek {

// What the rotation dialog closed with; the numbers are the dialog's own.
enum class RotationAction { Rotate = 1, OriginalPosition = 2, Undo = 3 };

// One step of the rotate command: for Rotate, the increments in degrees about X, Y and Z.
struct RotationStep {
    RotationAction action = RotationAction::Rotate;
    float x = 0, y = 0, z = 0;
};

// The rotation dialog ("Rotacionar") without a toolkit: three angle fields (degrees) as the
// person types them, all "0" when it opens, and the three buttons that close it. Each
// field is limited to -360 ... 360; "Rotacionar" checks them, the other two buttons ignore
// them.
class RotationDialog {
  public:
    static constexpr int X_ID = 1014;
    static constexpr int Y_ID = 1015;
    static constexpr int Z_ID = 1016;
    static constexpr int UNDO_ID = 1040;
    static constexpr int ORIGINAL_ID = 1041;
    // Largest increment of one step, degrees either way.
    static constexpr float LIMIT = 360.0f;

    std::string x = "0";
    std::string y = "0";
    std::string z = "0";

    // "Rotacionar" (the default button): nothing when the three fields hold numbers within
    // the limits (the step is then the rotation by them), else the problem of the first bad
    // field; the dialog then stays open.
    std::optional<std::string> pressRotate();
    // "Desfazer Rotação" and "Posição Original".
    void pressUndo() { step_ = {RotationAction::Undo, 0, 0, 0}; }
    void pressOriginalPosition() { step_ = {RotationAction::OriginalPosition, 0, 0, 0}; }

    // What the dialog closed with.
    const RotationStep& step() const { return step_; }

  private:
    RotationStep step_;
};

// Whether a rotation increment (degrees) lies within the dialog's limits.
bool rotationIncrementAllowed(float degrees);

} // namespace vek
