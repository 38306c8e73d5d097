// The FDM build-time commands of the process controller: the estimate dialog and the
// machine options dialog.
#include "app/ProcessController.hpp"

#include "app/EstimadorDeTempo.hpp"
#include "app/MachineOptionsFile.hpp"
#include "app/OpMaquinaDlg.hpp"
#include "base/Messages.hpp"

namespace vek {

void ProcessController::estimateTime() {
    // Repeats the menu's conditions, since the dialog needs a solid to dereference and a filled
    // FDM plan.
    if (!solid_ || status_.state != ProcessState::Filled || status_.kind != ProcessKind::Fdm)
        return;
    // The dialog keeps references to the solid and the machine options, so it must not outlive
    // this call.
    EstimadorDeTempo dialog(*solid_, machine_, rasterBuilder_);
    ui_.runEstimatorDialog(dialog);
}

bool ProcessController::editMachineOptions() {
    if (status_.kind != ProcessKind::Fdm) return false;
    OpMaquinaDlg dialog(machine_);
    if (!ui_.runMachineOptionsDialog(dialog, machine_)) return false;
    // With no path set, nothing is written and the edit still counts as made.
    if (machineOptionsPath.empty()) return true;
    const WriteResult kept = writeMachineOptions(machineOptionsPath, machine_);
    // A failed write brings a warning only; the command still returns true.
    if (!kept) {
        const Message m = messages::machineOptionsNotKept();
        ui_.showMessage(m.text + "\n" + kept.detail, m.caption, MessageButtons::Ok,
                        MessageIcon::Warning);
    }
    return true;
}

} // namespace vek
