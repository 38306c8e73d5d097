/*
 * Carries one solid at a time through the steps of a process: load, slice, support, fill and
 * close. status_ holds the kind and the state that the steps move on, and a later step builds on
 * what an earlier one left in the solid. currentLayer_ points at the layer in view inside the
 * solid's own lists, so the methods move or clear it when those lists change. Outcomes tell
 * complete and other callers whether to go on. Changing the kind keeps the layers but undoes
 * support and fill progress.
 */
#include "app/ProcessController.hpp"

#include "app/EairDialog.hpp"
#include "app/MessageBoxReporter.hpp"
#include "app/ShrinkageDialog.hpp"

#include "base/KindDefaults.hpp"
#include "base/Language.hpp"
#include "base/Messages.hpp"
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
    : ui_(ui), boxes_(std::make_unique<MessageBoxReporter>(ui)), reporter_(boxes_.get()),
      machine_(status_), rasterBuilder_(reporter_) {
    machine_.applyMachineDefaults("FDM 2000");
}

// Step messages go to the caller's reporter, which is held by pointer and must outlive the
// controller; boxes_ is still made because the commands use it directly.
ProcessController::ProcessController(UserInterface& ui, Reporter& steps)
    : ui_(ui), boxes_(std::make_unique<MessageBoxReporter>(ui)), reporter_(&steps),
      machine_(status_), rasterBuilder_(reporter_) {
    machine_.applyMachineDefaults("FDM 2000");
}

ProcessController::~ProcessController() = default;

void ProcessController::showStepMessage(const Message& message, MessageIcon icon) {
    ui_.showMessage(message.text, message.caption, MessageButtons::Ok, icon);
}

Outcome ProcessController::openStl() {
    const auto path = ui_.chooseOpenFile(kStlChoice);
    if (!path) return Outcome::nothingToDo();
    return openStlFile(*path);
}

Outcome ProcessController::openStlFile(const std::string& path) {
    boxes_->newCommand();
    // Loaded beside the current process, so that a file that cannot be read leaves that process
    // open.
    auto fresh = std::make_unique<Solid>();
    fresh->path = path;
    fresh->title = std::filesystem::path(path).filename().string();
    {
        // The block ends this wait cursor before closeProcess can ask about saving.
        WaitCursor wait(ui_);
        const StlLoadResult result = loadStl(path, *fresh);
        if (!result.ok()) {
            ui_.showMessage(result.error, std::string(tr("Erro", "Error")), MessageButtons::Ok,
                            MessageIcon::Error);
            return Outcome::refused(result.error);
        }
        if (result.empty) showStepMessage(messages::emptyModel(fresh->title), MessageIcon::Warning);
    }
    if (solid_) closeProcess();
    WaitCursor wait(ui_);
    solid_ = std::move(fresh);
    ui_.setTitle("VEK - " + solid_->title);
    status_.state = ProcessState::Loaded;
    status_.drawPoints = false;
    // Selecting the unchanged kind again gives the new solid that kind's defaults and sets the
    // title.
    selectKind(status_.kind);
    ui_.refit();
    showStepMessage(messages::fileLoaded(), MessageIcon::Information);
    // The last choice made in setEairOptions carries over to the next file opened.
    solid_->eairEnabled = eairToggle;
    return Outcome::done();
}

// Fields left empty in the request keep their value. Only the solid is changed: layers already cut
// keep their own records and the state stays.
Outcome ProcessController::setProcessParameters(const ProcessParameters& p) {
    if (!solid_) return Outcome::nothingToDo();
    LayerParams& params = solid_->params;
    if (p.layerThickness) params.setLayerThickness(*p.layerThickness);
    if (p.contourWidth) params.setContourWidth(*p.contourWidth);
    if (p.rasterWidth) params.setRasterWidth(*p.rasterWidth);
    if (p.rasterGap) params.setRasterGap(*p.rasterGap);
    if (p.baseAngle) params.setBaseAngle(*p.baseAngle);
    if (p.makeContour) params.setMakeContour(*p.makeContour);
    if (p.doubleSupport) solid_->doubleSupport = *p.doubleSupport;
    return Outcome::done();
}

std::optional<Outcome> ProcessController::refuseUnusableShrinkage(float x, float y, float z) {
    if (usableShrinkage(x) && usableShrinkage(y) && usableShrinkage(z)) return std::nullopt;
    const Message m = messages::invalidShrinkage(x, y, z);
    showStepMessage(m, MessageIcon::Error);
    return Outcome::refused(m);
}

Outcome ProcessController::setShrinkage(const Shrinkage& shrinkage) {
    if (!solid_) return Outcome::nothingToDo();
    // Once shrinkApplied is set the coefficients can no longer be replaced here; changeShrinkage
    // handles a sliced solid through a plan.
    if (solid_->shrinkApplied) {
        const Message m = messages::shrinkageNotNow();
        showStepMessage(m, MessageIcon::Warning);
        return Outcome::refused(m);
    }
    if (auto refused = refuseUnusableShrinkage(shrinkage.x, shrinkage.y, shrinkage.z))
        return *refused;
    solid_->shrinkX = shrinkage.x;
    solid_->shrinkY = shrinkage.y;
    solid_->shrinkZ = shrinkage.z;
    return Outcome::done();
}

Outcome ProcessController::setOptimisationMode(OptimisationMode mode) {
    if (!solid_) return Outcome::nothingToDo();
    solid_->optimisationMode = static_cast<std::int32_t>(mode);
    return Outcome::done();
}

Outcome ProcessController::slice() {
    if (!solid_) return Outcome::nothingToDo();
    const bool adaptive = usesAdaptiveSlicing(*solid_, status_.kind);
    return sliceSolid(adaptive ? Heights::Adaptive : Heights::Uniform, SizeWarnings::Shown);
}

// Applies the shrinkage, moves the solid to the origin and then slices, in that order, so that the
// slicer sees the scaled and placed geometry. A refusal returns before the state or the view
// changes. A part too large for the table is still sliced and gets at most a warning.
Outcome ProcessController::sliceSolid(Heights heights, SizeWarnings warnings) {
    boxes_->newCommand();
    WaitCursor wait(ui_);
    if (!applyShrinkage(*solid_, true)) {
        const Message m =
            messages::invalidShrinkage(solid_->shrinkX, solid_->shrinkY, solid_->shrinkZ);
        showStepMessage(m, MessageIcon::Error);
        return Outcome::refused(m);
    }
    placeAtOrigin(*solid_, 0, 0, 0);
    // Stands between slicer and reporter so that the last message can become the text of a
    // refusal.
    LastMessage said(*reporter_);
    Slicer slicer(status_.kind, said);
    const SliceOutcome outcome =
        heights == Heights::Adaptive ? slicer.sliceAdaptive(*solid_) : slicer.sliceUniform(*solid_);
    if (outcome == SliceOutcome::Refused) return Outcome::refused(said.last);
    if (warnings == SizeWarnings::Shown) showSizeWarnings(outcome == SliceOutcome::TooLarge);
    status_.state = ProcessState::Sliced;
    viewFirstPartLayer();
    ui_.refit();
    ui_.redraw();
    skipSupportStep();
    return Outcome::done();
}

void ProcessController::showSizeWarnings(bool largerThanTable) {
    if (largerThanTable) showStepMessage(messages::tooLarge(), MessageIcon::Warning);
    // Facets without a layer mean the part is lower than one layer, such as 0.1 high at a
    // thickness of 0.25.
    if (solid_->layers.empty() && !solid_->facets.empty())
        showStepMessage(messages::thinnerThanOneLayer(solid_->box.maxZ - solid_->box.minZ,
                                                      solid_->params.layerThickness()),
                        MessageIcon::Warning);
}

// FDM alone has a support step here; for the other kinds a sliced process counts as supported at
// once.
void ProcessController::skipSupportStep() {
    if (solid_ && status_.state == ProcessState::Sliced && status_.kind != ProcessKind::Fdm)
        status_.state = ProcessState::Supported;
}

Outcome ProcessController::support() {
    if (!solid_) return Outcome::nothingToDo();
    boxes_->newCommand();
    if (status_.kind == ProcessKind::Fdm) {
        if (solid_->layers.empty()) {
            const Message m = messages::noLayersForSupport();
            showStepMessage(m, MessageIcon::Warning);
            return Outcome::refused(m);
        }
        WaitCursor wait(ui_);
        status_.state = ProcessState::Supported;
        // A viewed support layer belongs to the list about to be rebuilt, so the view leaves it
        // first.
        if (inSupportLayers_) viewFirstPartLayer();
        buildSupport(*solid_);
        orderSupportLayers();
    }
    status_.state = ProcessState::Supported;
    return Outcome::done();
}

void ProcessController::orderSupportLayers() {
    // Bottom support layer first: the build order, which the tool position follows.
    CursorList<Layer>& support = solid_->supportLayers;
    Layer* layer = nullptr;
    support.reset();
    while (support.previous(layer)) {
        // Each layer's ordering starts where the one before ended; with optimisation off
        // toolPosition is neither read nor changed.
        if (solid_->optimisationMode != 0)
            toolPosition = orderSupportPaths(*layer, toolPosition);
        else
            numberSupportPathsInListOrder(*layer);
    }
}

Outcome ProcessController::fill() {
    if (!solid_) return Outcome::nothingToDo();
    boxes_->newCommand();
    showFirstLayer();
    WaitCursor wait(ui_);
    status_.state = ProcessState::Filled;
    // Only the first layer is planned now, and an empty list plans none.
    if (Layer* first = solid_->layers.front()) {
        show(first);
        planLayer(*first);
    }
    showFirstLayer();
    ui_.redraw();
    return Outcome::done();
}

Outcome ProcessController::complete() {
    if (Outcome sliced = slice(); !sliced.isDone()) return sliced;
    if (Outcome supported = support(); !supported.isDone()) return supported;
    return fill();
}

void ProcessController::closeProcess() {
    // Only a filled process brings up the question, and it comes before the solid is released
    // because saving needs it.
    if (status_.state == ProcessState::Filled) {
        const Message q = messages::saveProcessQuestion();
        if (ui_.showMessage(q.text, q.caption, MessageButtons::YesNo, MessageIcon::Question) ==
            MessageAnswer::Yes)
            (void)saveProcessFile();
    }
    solid_.reset();
    currentLayer_ = nullptr;
    inSupportLayers_ = false;
    status_.state = ProcessState::NoProcess;
    ui_.setTitle("VEK");
    ui_.refit();
    ui_.redraw();
}

void ProcessController::exit() {
    closeProcess();
}

// Works without a solid too: the kind is then kept for the next file. With one, a filled FDM
// process switched to WinMark drops to Sliced, loses its fills and supports, and ends at Supported
// through skipSupportStep, while a merely loaded one stays Loaded.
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
            // The view has to leave the support list before it is emptied.
            if (inSupportLayers_) viewFirstPartLayer();
            solid_->supportLayers.clear();
        }
        ui_.redraw();
    }
    ui_.setTitle(titlePrefix(kind) + (solid_ ? solid_->title : std::string()));
    skipSupportStep();
}

void ProcessController::viewFirstPartLayer() {
    inSupportLayers_ = false;
    currentLayer_ = solid_ ? solid_->layers.front() : nullptr;
}

// Slices adaptively whether or not eairEnabled is set, which slice does look at, and leaves the
// size warnings out.
Outcome ProcessController::adaptiveSlice() {
    if (!solid_ || !hasAdaptiveCandidates(status_.kind)) return Outcome::nothingToDo();
    return sliceSolid(Heights::Adaptive, SizeWarnings::Left);
}

Outcome ProcessController::eairOptions() {
    if (!solid_) return Outcome::nothingToDo();
    EairDialog dialog = EairDialog::fromSolid(*solid_);
    if (!ui_.runEairDialog(dialog)) return Outcome::nothingToDo();
    return setEairOptions(dialog);
}

Outcome ProcessController::setEairOptions(const EairDialog& dialog) {
    if (!solid_) return Outcome::nothingToDo();
    dialog.storeInto(*solid_);
    eairToggle = solid_->eairEnabled;
    return Outcome::done();
}

bool usesAdaptiveSlicing(const Solid& solid, ProcessKind kind) {
    return solid.eairEnabled && hasAdaptiveCandidates(kind);
}

} // namespace vek
