#include "app/ProcessController.hpp"

#include "app/EairDialog.hpp"
#include "app/EairPairing.hpp"
#include "app/MessageBoxReporter.hpp"

#include "model/KindDefaults.hpp"
#include "model/Language.hpp"
#include "model/Messages.hpp"
#include "model/Slicer.hpp"
#include "model/SlicerAdaptive.hpp"
#include "model/StlReader.hpp"
#include "model/SupportGenerator.hpp"
#include "model/ctrlSolido.hpp"
#include "output/ctrlOtimiza.hpp"

#include <filesystem>
#include <string>

namespace vek {

namespace {

const FileChoice kStlChoice{{{"STL Files(*.stl)", {"*.stl"}}}, ""};

bool isSls(ProcessKind k) {
    return k == ProcessKind::SlsWinMark || k == ProcessKind::SlsHpgl;
}

} // namespace

ProcessController::ProcessController(UserInterface& ui)
    : ui_(ui), reporter_(std::make_unique<MessageBoxReporter>(ui)), machine_(status_),
      rasterBuilder_(reporter_.get()) {
    machine_.applyMachineDefaults("FDM 2000");
}

ProcessController::~ProcessController() = default;

void ProcessController::openStl() {
    const auto path = ui_.chooseOpenFile(kStlChoice);
    if (path) openStlFile(*path);
}

bool ProcessController::openStlFile(const std::string& path) {
    reporter_->newCommand();
    auto fresh = std::make_unique<Solid>();
    fresh->path = path;
    fresh->title = std::filesystem::path(path).filename().string();
    {
        WaitCursor wait(ui_);
        const StlLoadResult result = loadStl(path, *fresh);
        if (!result.ok()) {
            ui_.showMessage(result.error, std::string(tr("Erro", "Error")), MessageButtons::Ok,
                            MessageIcon::Error);
            return false;
        }
        if (result.empty) {
            const Message empty = messages::emptyModel(fresh->title);
            ui_.showMessage(empty.text, empty.caption, MessageButtons::Ok, MessageIcon::Warning);
        }
    }
    if (solid_) closeProcess();
    WaitCursor wait(ui_);
    solid_ = std::move(fresh);
    ui_.setTitle("VEK - " + solid_->title);
    status_.state = ProcessState::Loaded;
    status_.drawPoints = false;
    selectKind(status_.kind);
    ui_.refit();
    const Message loaded = messages::fileLoaded();
    ui_.showMessage(loaded.text, loaded.caption, MessageButtons::Ok, MessageIcon::Information);
    solid_->eairEnabled = eairToggle;
    return true;
}

void ProcessController::slice() {
    if (!solid_) return;
    reporter_->newCommand();
    WaitCursor wait(ui_);
    applyShrinkage(*solid_, true);
    placeAtOrigin(*solid_, 0, 0, 0);
    Slicer slicer(status_.kind, *reporter_);
    const SliceOutcome outcome = usesAdaptiveSlicing(*solid_, status_.kind)
                                     ? slicer.sliceAdaptive(*solid_)
                                     : slicer.sliceUniform(*solid_);
    if (outcome == SliceOutcome::Refused) return;
    if (outcome == SliceOutcome::TooLarge) {
        const Message m = messages::tooLarge();
        ui_.showMessage(m.text, m.caption, MessageButtons::Ok, MessageIcon::Warning);
    }
    if (solid_->layers.empty() && !solid_->facets.empty()) {
        const Message m = messages::thinnerThanOneLayer(solid_->box.maxZ - solid_->box.minZ,
                                                        solid_->params.layerThickness());
        ui_.showMessage(m.text, m.caption, MessageButtons::Ok, MessageIcon::Warning);
    }
    status_.state = ProcessState::Sliced;
    viewFirstPartLayer();
    ui_.refit();
    ui_.redraw();
}

void ProcessController::support() {
    if (!solid_) return;
    reporter_->newCommand();
    if (status_.kind == ProcessKind::Fdm) {
        if (solid_->layers.empty()) {
            const Message m = messages::noLayersForSupport();
            ui_.showMessage(m.text, m.caption, MessageButtons::Ok, MessageIcon::Warning);
            return;
        }
        WaitCursor wait(ui_);
        status_.state = ProcessState::Supported;
        if (inSupportLayers) viewFirstPartLayer();
        buildSupport(*solid_);
        orderSupportLayers();
    }
    status_.state = ProcessState::Supported;
}

void ProcessController::orderSupportLayers() {
    CursorList<Layer>& support = solid_->supportLayers;
    Layer* layer = nullptr;
    support.reset();
    while (support.previous(layer)) {
        if (solid_->optimisationMode != 0)
            toolPosition = orderSupportPaths(*layer, toolPosition);
        else
            numberSupportPathsInListOrder(*layer);
    }
}

void ProcessController::fill() {
    if (!solid_) return;
    reporter_->newCommand();
    showFirstLayer();
    WaitCursor wait(ui_);
    Layer* pairedUpper = nullptr;
    if (currentLayer_ != nullptr && !inSupportLayers)
        pairedUpper = fillLayerPairing(*solid_, *currentLayer_, rasterBuilder_, reporter_.get());
    status_.state = ProcessState::Filled;
    Layer* first = nullptr;
    solid_->layers.reset();
    if (solid_->layers.next(first)) {
        show(first);
        orderLayer(*first);
        if (pairedUpper != nullptr) orderLayer(*pairedUpper);
    }
    showFirstLayer();
    ui_.redraw();
}

void ProcessController::complete() {
    slice();
    // A refused thickness leaves the process loaded: nothing to support or fill.
    if (!solid_ || status_.state != ProcessState::Sliced) return;
    support();
    if (status_.state != ProcessState::Supported) return;
    fill();
}

void ProcessController::closeProcess() {
    if (status_.state == ProcessState::Filled) {
        const Message q = messages::saveProcessQuestion();
        if (ui_.showMessage(q.text, q.caption, MessageButtons::YesNo, MessageIcon::Question) ==
            MessageAnswer::Yes) {
            const Message m = messages::processFileUnavailable();
            ui_.showMessage(m.text, m.caption, MessageButtons::Ok, MessageIcon::Information);
        }
    }
    solid_.reset();
    currentLayer_ = nullptr;
    inSupportLayers = false;
    status_.state = ProcessState::NoProcess;
    ui_.setTitle("VEK");
    ui_.refit();
    ui_.redraw();
}

void ProcessController::exit() {
    closeProcess();
}

void ProcessController::selectKind(ProcessKind kind) {
    status_.kind = kind;
    if (solid_) {
        if (status_.state > ProcessState::Sliced) status_.state = ProcessState::Sliced;
        applyKindDefaults(solid_->params, kind, ParamsOwner::Solid);
        for (Layer& layer : solid_->layers) {
            applyKindDefaults(layer.params, kind, ParamsOwner::Layer);
            layer.filled = false;
            layer.clearFill();
            if (isSls(kind)) {
                layer.supportContours.clear();
                layer.supportPaths.clear();
            }
        }
        if (isSls(kind)) {
            if (inSupportLayers) viewFirstPartLayer();
            solid_->supportLayers.clear();
        }
        ui_.redraw();
    }
    ui_.setTitle(titlePrefix(kind) + (solid_ ? solid_->title : std::string()));
}

void ProcessController::viewFirstPartLayer() {
    inSupportLayers = false;
    currentLayer_ = nullptr;
    if (!solid_) return;
    Layer* first = nullptr;
    solid_->layers.reset();
    if (solid_->layers.next(first)) currentLayer_ = first;
}

void ProcessController::adaptiveSlice() {
    if (!solid_ || !hasAdaptiveCandidates(status_.kind)) return;
    reporter_->newCommand();
    {
        WaitCursor wait(ui_);
        applyShrinkage(*solid_, true);
        placeAtOrigin(*solid_, 0, 0, 0);
        if (Slicer(status_.kind, *reporter_).sliceAdaptive(*solid_) == SliceOutcome::Refused)
            return;
        status_.state = ProcessState::Sliced;
        viewFirstPartLayer();
    }
    ui_.refit();
    ui_.redraw();
}

void ProcessController::eairOptions() {
    if (!solid_) return;
    EairDialog dialog = EairDialog::fromSolid(*solid_);
    if (ui_.runEairDialog(dialog)) dialog.storeInto(*solid_);
    eairToggle = solid_->eairEnabled;
}

bool usesAdaptiveSlicing(const Solid& solid, ProcessKind kind) {
    return solid.eairEnabled && hasAdaptiveCandidates(kind);
}

} // namespace vek
