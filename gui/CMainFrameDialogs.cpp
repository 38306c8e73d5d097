// The dialogs the controller opens through the window: the parameter dialogs, the EAIR
// options, the FDM machine options and the build-time estimate.
#include "gui/CMainFrame.hpp"

#include "gui/EstimadorDeTempo.hpp"
#include "gui/OpAEFI.hpp"
#include "gui/OpMaquinaDlg.hpp"
#include "gui/ParametrosBioext.hpp"
#include "gui/ParametrosFDM.hpp"
#include "gui/ParametrosFabAtHome.hpp"
#include "gui/ParametrosSLS_HPGL.hpp"
#include "gui/ParametrosWinMark.hpp"

#include <QApplication>

namespace vek::gui {

namespace {

// A modal dialog takes the arrow cursor even when a command showed the wait cursor.
template <typename Dialog> bool runModal(Dialog& dialog) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool ok = dialog.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    return ok;
}

} // namespace

bool CMainFrame::runWinMarkDialog(WinMarkDialog& model) {
    ParametrosWinMark dialog(model, this);
    return runModal(dialog);
}

bool CMainFrame::runHpglDialog(HpglDialog& model) {
    ParametrosSLS_HPGL dialog(model, this);
    return runModal(dialog);
}

bool CMainFrame::runBioextruderDialog(BioextruderDialog& model) {
    ParametrosBioext dialog(model, this);
    return runModal(dialog);
}

bool CMainFrame::runFabAtHomeDialog(FabAtHomeDialog& model) {
    ParametrosFabAtHome dialog(model, this);
    return runModal(dialog);
}

void CMainFrame::runFdmDialog(FdmDialog& model) {
    ParametrosFDM dialog(model, this);
    runModal(dialog);
}

bool CMainFrame::runEairDialog(EairDialog& model) {
    OpAEFI dialog(model, this);
    return runModal(dialog);
}

void CMainFrame::runEstimatorDialog(vek::EstimadorDeTempo& model) {
    EstimadorDeTempo dialog(model, this);
    runModal(dialog);
}

bool CMainFrame::runMachineOptionsDialog(vek::OpMaquinaDlg& model, MachineOptions& machine) {
    OpMaquinaDlg dialog(model, machine, this);
    return runModal(dialog);
}

} // namespace vek::gui
