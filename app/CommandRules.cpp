/*
 * Decides which commands can be chosen, which show a check mark and what the status pane says,
 * reading the process controller without changing it. isEnabled combines up to three facts:
 * whether a solid is open, how far the process has come and the process kind. The >= tests rely on
 * ProcessState declaring its states in order of progress, so inserting or moving a state changes
 * which commands are offered.
 */
#include "app/CommandRules.hpp"

#include "app/ProcessController.hpp"
#include "base/Messages.hpp"
#include "model/SlicerAdaptive.hpp"

namespace vek {

namespace {

// The status holds a single kind, so at most one of the kind commands shows a check mark at a
// time.
bool kindChecked(const ProcessController& c, ProcessKind kind) {
    return c.status().kind == kind;
}

} // namespace

bool isEnabled(const ProcessController& c, Command command) {
    const bool open = c.solid() != nullptr;
    const ProcessState state = c.status().state;
    const ProcessKind kind = c.status().kind;
    switch (command) {
    case Command::OpenStl:
    case Command::CloseProcess:
    case Command::Exit:
    case Command::KindFdm:
    case Command::KindSlsWinMark:
    case Command::KindBioextruder:
    case Command::KindFabAtHome:
    case Command::KindKavon:
    case Command::About:
    case Command::ValdaOptimisation:
    case Command::DrawPoints:
    case Command::HideRaster:
    case Command::ShowInches:
    case Command::DrawTrajectory:
    case Command::MouseModesOff:
        return true;
    case Command::KindSlsHpgl:
    case Command::ImportSolid:
    case Command::Print:
    case Command::PrintSetup:
    case Command::PrintPreview:
    case Command::Test2:
    case Command::TranslateRaster:
        return false;
    // Any state from Loaded on will do, whereas slicing needs exactly Loaded and is refused once
    // the layers exist.
    case Command::OpenProcessFile:
        return open && state >= ProcessState::Loaded;
    case Command::SaveProcessFile:
    case Command::Export:
    case Command::DrawRasterOffset:
        return open && state == ProcessState::Filled;
    case Command::SaveStlBinary:
    case Command::SaveStlAscii:
    case Command::ZoomIn:
    case Command::ZoomOut:
    case Command::FitToWindow:
    case Command::FirstLayer:
    case Command::LayerBelow:
    case Command::LayerAbove:
    case Command::LastLayer:
    case Command::Shrinkage:
    case Command::Rotate:
    case Command::ZoomWindowMode:
    case Command::PanMode:
    case Command::PanLeft:
    case Command::PanRight:
    case Command::PanUp:
    case Command::PanDown:
        return open;
    case Command::Slice:
    case Command::Complete:
        return open && state == ProcessState::Loaded;
    case Command::AdaptiveSlice:
    case Command::Eair:
        // Fab@Home and KAVON have no candidate thicknesses to plan with.
        return open && state == ProcessState::Loaded && hasAdaptiveCandidates(kind);
    // The support step is offered for FDM alone; for another kind, Fill stays disabled here until
    // a command has moved the state on to Supported.
    case Command::Support:
        return open && state == ProcessState::Sliced && kind == ProcessKind::Fdm;
    case Command::Fill:
        return open && state == ProcessState::Supported;
    case Command::ChangeParameters:
        return open && state >= ProcessState::Sliced;
    // Depends on the kind alone, so the machine options can be edited before a solid is opened.
    case Command::MachineOptions:
        return kind == ProcessKind::Fdm;
    // ProcessController::estimateTime repeats these two tests and also returns early when there is
    // no solid.
    case Command::EstimateTime:
        return state == ProcessState::Filled && kind == ProcessKind::Fdm;
    case Command::Test1:
        return state >= ProcessState::Filled;
    }
    // The switch has no default label, so a compiler can warn about an enumerator left out; a
    // value that matches no case is refused here.
    return false;
}

bool isChecked(const ProcessController& c, Command command) {
    const ProcessStatus& s = c.status();
    switch (command) {
    case Command::KindFdm:
        return kindChecked(c, ProcessKind::Fdm);
    case Command::KindSlsWinMark:
        return kindChecked(c, ProcessKind::SlsWinMark);
    case Command::KindBioextruder:
        return kindChecked(c, ProcessKind::Bioextruder);
    case Command::KindFabAtHome:
        return kindChecked(c, ProcessKind::FabAtHome);
    case Command::KindKavon:
        return kindChecked(c, ProcessKind::Kavon);
    // This mark comes from the controller's own toggle, not from the process status as the others
    // do.
    case Command::Eair:
        return c.eairToggle;
    case Command::DrawPoints:
        return s.drawPoints;
    case Command::HideRaster:
        return s.hideRaster;
    case Command::DrawRasterOffset:
        return s.drawRasterOffset;
    case Command::ShowInches:
        return s.showInches;
    case Command::DrawTrajectory:
        return s.drawTrajectory;
    default:
        return false;
    }
}

std::string statusPaneText(const ProcessController& c) {
    const Layer* layer = c.currentLayer();
    // Without a viewed layer or a solid the pane is empty, and the pointers read below are known
    // to be set.
    if (layer == nullptr || c.solid() == nullptr) return {};
    return messages::statusPane(layer->layerNumber, c.solid()->layers.count(), layer->z,
                                c.solid()->box.maxZ);
}

} // namespace vek
