#pragma once

#include "app/EairDialog.hpp"
#include "app/MarkingDialogModel.hpp"
#include "app/RotationDialog.hpp"
#include "app/ShrinkageDialog.hpp"
#include "app/UserInterface.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vek::test {

// Records everything the controller shows and answers as told.
class FakeUserInterface final : public UserInterface {
  public:
    struct Shown {
        std::string text;
        std::string caption;
        MessageButtons buttons;
    };

    MessageAnswer showMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon) override {
        messages.push_back({text, caption, buttons});
        if (buttons == MessageButtons::OkCancel) return okCancelAnswer;
        return buttons == MessageButtons::YesNo ? yesNoAnswer : MessageAnswer::Ok;
    }
    std::optional<std::string> chooseOpenFile(const FileChoice& choice) override {
        openChoices.push_back(choice);
        return openAnswer;
    }
    std::optional<std::string> chooseSaveFile(const FileChoice& choice) override {
        saveChoices.push_back(choice);
        return saveAnswer;
    }
    void setWaitCursor(bool on) override { waitDepth += on ? 1 : -1; }
    void progress(int, int, const std::string&) override { ++progressCalls; }
    void setTitle(const std::string& t) override { title = t; }
    void redraw() override { ++redraws; }
    void refit() override { ++refits; }
    bool runMarkingDialog(MarkingDialogModel& model) override {
        ++markingDialogs;
        if (onMarkingDialog) onMarkingDialog(model);
        return markingReachable;
    }

    // Presses "Estimar" `estimatePresses` times and records what the dialog showed.
    void runEstimatorDialog(EstimadorDeTempo& dialog) override;
    // Cancels unless `machineOptionsEdit` is set; then edits the fields with it and presses
    // OK until the dialog accepts them (at most twice), recording each refusal.
    bool runMachineOptionsDialog(OpMaquinaDlg& dialog, MachineOptions& machine) override;
    bool runEairDialog(EairDialog& dialog) override {
        ++eairDialogs;
        if (eairEdit) eairEdit(dialog);
        return eairOk;
    }

    // The rotation and shrinkage dialogs: what the person does in them (a press that the
    // dialog refuses is recorded and the dialog cancelled); no action: Cancel.
    bool runRotationDialog(RotationDialog& dialog) override {
        ++rotationDialogs;
        return rotationPress && rotationPress(dialog);
    }
    bool runShrinkageDialog(ShrinkageDialog& dialog) override {
        ++shrinkageDialogs;
        if (!shrinkageEdit) return false;
        shrinkageEdit(dialog);
        if (auto refusal = dialog.pressOk()) {
            dialogRefusals.push_back(*refusal);
            return false;
        }
        return true;
    }

    bool saidText(const std::string& text) const {
        for (const Shown& m : messages)
            if (m.text == text) return true;
        return false;
    }

    std::vector<Shown> messages;
    std::vector<FileChoice> openChoices;
    std::vector<FileChoice> saveChoices;
    std::optional<std::string> openAnswer;
    std::optional<std::string> saveAnswer;
    MessageAnswer yesNoAnswer = MessageAnswer::No;
    int waitDepth = 0;
    int progressCalls = 0;
    int redraws = 0;
    int refits = 0;
    int markingDialogs = 0;
    bool markingReachable = false;
    // What the marking dialog does while it is open.
    std::function<void(MarkingDialogModel&)> onMarkingDialog;
    // The EAIR dialog: what the person does in it, and whether they press "OK".
    std::function<void(EairDialog&)> eairEdit;
    bool eairOk = false;
    int eairDialogs = 0;
    std::string title;
    int estimatePresses = 1;
    std::vector<std::string> estimateTexts;
    std::vector<float> estimateSeconds;
    std::function<void(OpMaquinaDlg&)> machineOptionsEdit;
    std::vector<std::string> machineOptionsRefusals;
    // Returns whether the dialog closed with an action.
    std::function<bool(RotationDialog&)> rotationPress;
    std::function<void(ShrinkageDialog&)> shrinkageEdit;
    std::vector<std::string> dialogRefusals;
    int rotationDialogs = 0;
    int shrinkageDialogs = 0;
    MessageAnswer okCancelAnswer = MessageAnswer::Ok;
};

// A closed box of twelve facets as a binary STL file, mm.
void writeBoxStl(const std::filesystem::path& path, float x0, float y0, float z0, float x1,
                 float y1, float z1);

} // namespace vek::test
