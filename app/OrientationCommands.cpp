/*
 * Turns the part and changes its shrinkage, two commands that make existing layers obsolete. Each
 * has a form that asks through a dialog and a form that takes the values directly, checks them and
 * does the work. Rotation applies the new angles to the solid, drops its layers and sends the
 * process back to Loaded. A shrinkage change instead gathers the present settings into a plan with
 * the new coefficients and hands it to applyProcessPlan.
 */
#include "app/ProcessController.hpp"

#include "app/MessageBoxReporter.hpp"
#include "app/ShrinkageDialog.hpp"
#include "base/Language.hpp"
#include "base/Messages.hpp"
#include "base/ProcessFileTexts.hpp"
#include "model/ctrlMovement.hpp"

namespace vek {

Outcome ProcessController::rotate() {
    if (!solid_) return Outcome::nothingToDo();
    RotationDialog dialog;
    if (!ui_.runRotationDialog(dialog)) return Outcome::nothingToDo();
    return rotate(dialog.step());
}

Outcome ProcessController::rotate(const RotationStep& step) {
    if (!solid_) return Outcome::nothingToDo();
    boxes_->newCommand();
    Solid& s = *solid_;
    // Both refusals come before the solid or its layers are touched.
    if (step.action == RotationAction::Undo && !s.undoRotationAvailable) {
        const Message m = messages::undoRotationImpossible();
        showStepMessage(m, MessageIcon::Warning);
        return Outcome::refused(m);
    }
    if (step.action == RotationAction::Rotate &&
        !(rotationIncrementAllowed(step.x) && rotationIncrementAllowed(step.y) &&
          rotationIncrementAllowed(step.z))) {
        const std::string text = messages::rotationOutOfRange(
            "X, Y, Z", text::format("{}, {}, {}", text::shortest(step.x), text::shortest(step.y),
                                    text::shortest(step.z)));
        ui_.showMessage(text, std::string(tr("Erro", "Error")), MessageButtons::Ok,
                        MessageIcon::Error);
        return Outcome::refused(text);
    }
    WaitCursor wait(ui_);
    ctrlMovement movement(s);
    switch (step.action) {
    case RotationAction::Rotate: {
        // Step angles add to the angles reached so far, and rotateTo takes the total: at X = 30 a
        // step of 15 turns to 45 and keeps 30 for Undo.
        const float turned[3] = {s.rotation[0] + step.x, s.rotation[1] + step.y,
                                 s.rotation[2] + step.z};
        for (int i = 0; i < 3; ++i)
            s.previousRotation[i] = s.rotation[i];
        movement.rotateTo(turned[0], turned[1], turned[2]);
        discardLayers();
        s.undoRotationAvailable = true;
        for (int i = 0; i < 3; ++i)
            s.rotation[i] = turned[i];
        break;
    }
    case RotationAction::OriginalPosition:
        movement.rotateTo(0, 0, 0);
        discardLayers();
        // previousRotation keeps its old values here; the cleared flag is what makes a later Undo
        // refused.
        s.undoRotationAvailable = false;
        for (float& a : s.rotation)
            a = 0;
        break;
    case RotationAction::Undo: {
        const float back[3] = {s.previousRotation[0], s.previousRotation[1], s.previousRotation[2]};
        movement.rotateTo(back[0], back[1], back[2]);
        for (int i = 0; i < 3; ++i) {
            s.previousRotation[i] = 0;
            s.rotation[i] = back[i];
        }
        discardLayers();
        // Undo goes back one step only, so a second Undo in a row is refused.
        s.undoRotationAvailable = false;
        break;
    }
    }
    status_.state = ProcessState::Loaded;
    status_.drawPoints = false;
    ui_.refit();
    ui_.redraw();
    return Outcome::done();
}

// Needs a solid. currentLayer_ can point into the lists cleared here, so it is reset along with
// them.
void ProcessController::discardLayers() {
    solid_->layers.clear();
    solid_->supportLayers.clear();
    currentLayer_ = nullptr;
    inSupportLayers_ = false;
}

Outcome ProcessController::changeShrinkage() {
    if (!solid_) return Outcome::nothingToDo();
    // Before slicing the coefficients are only stored: the command has nothing to redo.
    if (status_.state < ProcessState::Sliced) {
        const Message m = messages::shrinkageNotNow();
        showStepMessage(m, MessageIcon::Warning);
        return Outcome::refused(m);
    }
    ShrinkageDialog dialog({solid_->shrinkX, solid_->shrinkY, solid_->shrinkZ});
    if (!ui_.runShrinkageDialog(dialog)) return Outcome::nothingToDo();
    return changeShrinkage(dialog.result());
}

Outcome ProcessController::changeShrinkage(const Shrinkage& shrinkage) {
    if (!solid_) return Outcome::nothingToDo();
    boxes_->newCommand();
    // Checked here again because callers with ready values do not pass through the dialog form.
    if (status_.state < ProcessState::Sliced) {
        const Message m = messages::shrinkageNotNow();
        showStepMessage(m, MessageIcon::Warning);
        return Outcome::refused(m);
    }
    if (auto refused = refuseUnusableShrinkage(shrinkage.x, shrinkage.y, shrinkage.z))
        return *refused;
    return applyProcessPlan(currentPlan(shrinkage));
}

// Snapshots the process for applyProcessPlan: the coefficients come from the argument, while the
// rotation, the record of each layer in list order and the default record come from the solid,
// which must exist.
ProcessPlan ProcessController::currentPlan(const Shrinkage& shrinkage) const {
    ProcessPlan plan;
    // Fab@Home and KAVON name no type in a process file, so re-reading one never retitles
    // the window; the snapshot does the same.
    if (!processfile::typeName(status_.kind).empty()) plan.kind = status_.kind;
    plan.shrink[0] = shrinkage.x;
    plan.shrink[1] = shrinkage.y;
    plan.shrink[2] = shrinkage.z;
    for (int i = 0; i < 3; ++i)
        plan.rotation[i] = solid_->rotation[i];
    plan.layers.reserve(static_cast<std::size_t>(solid_->layers.count()));
    for (const Layer& layer : solid_->layers)
        plan.layers.push_back(layer.params);
    plan.solidParams = solid_->params;
    return plan;
}

} // namespace vek
