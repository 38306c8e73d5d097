/*
 * Writes the open process to a process file and brings one back into the open solid. Opening
 * parses the whole file into a ProcessPlan before the solid is touched, then applies it: the old
 * scaling comes out, the new scaling and rotation go in, and the slicer cuts the solid from the
 * plan's records. SolidBackup holds the earlier state until the slicer accepts, so status, title
 * and solid parameters change only after that point. Without an open solid the commands do
 * nothing.
 */
#include "app/ProcessController.hpp"

#include "app/MessageBoxReporter.hpp"
#include "app/ProcessFileReader.hpp"
#include "app/ProcessFileWriter.hpp"
#include "app/ShrinkageDialog.hpp"
#include "base/Messages.hpp"
#include "base/ProcessFileTexts.hpp"
#include "model/Slicer.hpp"
#include "model/ctrlMovement.hpp"
#include "model/ctrlSolido.hpp"

#include <utility>
#include <vector>

namespace vek {

namespace {

const FileChoice kVekChoice{{{"VEK Files(*.vek)", {"*.vek"}}}, "vek"};

// Everything applying a plan changes in the solid, kept so that a plan the slicer refuses
// leaves the solid exactly as it was. The layer lists are moved here whole.
struct SolidBackup {
    std::vector<Facet> working;
    std::vector<Facet> reference;
    BoundingBox box;
    float shrink[3];
    bool shrinkApplied;
    float rotation[3];
    float previousRotation[3];
    bool undoRotationAvailable;
    CursorList<Layer> layers;
    CursorList<Layer> supportLayers;

    explicit SolidBackup(Solid& s)
        : box(s.box), shrink{s.shrinkX, s.shrinkY, s.shrinkZ},
          shrinkApplied(s.shrinkApplied), rotation{s.rotation[0], s.rotation[1], s.rotation[2]},
          previousRotation{s.previousRotation[0], s.previousRotation[1], s.previousRotation[2]},
          undoRotationAvailable(s.undoRotationAvailable) {
        for (const Facet& f : s.facets)
            working.push_back(f);
        for (const Facet& f : s.originalFacets)
            reference.push_back(f);
        layers = std::move(s.layers);
        supportLayers = std::move(s.supportLayers);
    }

    // Facets go back by position, so the solid must still hold as many as were saved, in the same
    // order. It works once per backup, because the layer lists are moved out again.
    void restore(Solid& s) {
        auto w = working.begin();
        for (Facet& f : s.facets)
            f = *w++;
        auto r = reference.begin();
        for (Facet& f : s.originalFacets)
            f = *r++;
        s.box = box;
        s.shrinkX = shrink[0];
        s.shrinkY = shrink[1];
        s.shrinkZ = shrink[2];
        s.shrinkApplied = shrinkApplied;
        for (int i = 0; i < 3; ++i) {
            s.rotation[i] = rotation[i];
            s.previousRotation[i] = previousRotation[i];
        }
        s.undoRotationAvailable = undoRotationAvailable;
        s.layers = std::move(layers);
        s.supportLayers = std::move(supportLayers);
    }
};

} // namespace

Outcome ProcessController::saveProcessFile() {
    if (!solid_) return Outcome::nothingToDo();
    const auto chosen = ui_.chooseSaveFile(kVekChoice);
    if (!chosen) return Outcome::nothingToDo();
    return writeProcessFile(withDefaultExtension(*chosen, kVekChoice.defaultExtension));
}

Outcome ProcessController::writeProcessFile(const std::string& path) {
    if (!solid_) return Outcome::nothingToDo();
    WriteResult written = WriteResult::success();
    {
        // The inner scope destroys the wait cursor before either message is shown.
        WaitCursor wait(ui_);
        written = writeProcessFileTo(path, *solid_, status_.kind);
    }
    if (!written) {
        ui_.showMessage(written.text(), written.message.caption, MessageButtons::Ok,
                        MessageIcon::Error);
        return Outcome::refused(written.text());
    }
    showStepMessage(messages::processFileSaved(), MessageIcon::Information);
    return Outcome::done();
}

Outcome ProcessController::openProcessFile() {
    if (!solid_) return Outcome::nothingToDo();
    // OK closes nothing by itself: a cancelled file choice or a refused file still leaves the
    // current process open.
    if (status_.state > ProcessState::Loaded) {
        const Message q = messages::closeCurrentProcess();
        if (ui_.showMessage(q.text, q.caption, MessageButtons::OkCancel, MessageIcon::Warning) !=
            MessageAnswer::Ok)
            return Outcome::nothingToDo();
    }
    const auto chosen = ui_.chooseOpenFile(kVekChoice);
    if (!chosen) return Outcome::nothingToDo();
    const Outcome read = readProcessFile(*chosen);
    ui_.redraw();
    return read;
}

Outcome ProcessController::readProcessFile(const std::string& path) {
    if (!solid_) return Outcome::nothingToDo();
    ProcessFileRead read;
    {
        WaitCursor wait(ui_);
        // The qualifier is needed: inside this member the plain name finds the member itself, not
        // the free function that parses the file.
        read = vek::readProcessFile(path, status_.kind);
    }
    if (!read.plan) {
        const Message m = messages::processFileRefused(read.error);
        showStepMessage(m, MessageIcon::Error);
        return Outcome::refused(m);
    }
    return applyProcessPlan(*read.plan);
}

Outcome ProcessController::applyProcessPlan(const ProcessPlan& plan) {
    if (!solid_) return Outcome::nothingToDo();
    boxes_->newCommand();
    Solid& s = *solid_;
    // The scaling of a solid is only ever taken out with the coefficients it was made with.
    if (s.shrinkApplied)
        if (auto refused = refuseUnusableShrinkage(s.shrinkX, s.shrinkY, s.shrinkZ))
            return *refused;
    WaitCursor wait(ui_);
    // Made after the last early return. From here the solid's layers live in the backup, so a
    // refusal has to pass through restore or they are lost with it.
    SolidBackup backup(s);
    Layer* const viewed = currentLayer_;
    const bool viewedSupport = inSupportLayers_;
    const ProcessKind kind = plan.kind.value_or(status_.kind);

    // The old scaling must come out before the new coefficients overwrite the ones it was made
    // with. If that fails, the short circuit below keeps the new scaling from being applied.
    bool prepared = applyShrinkage(s, false);
    s.shrinkX = plan.shrink[0];
    s.shrinkY = plan.shrink[1];
    s.shrinkZ = plan.shrink[2];
    prepared = prepared && applyShrinkage(s, true);
    SliceOutcome sliced = SliceOutcome::Refused;
    LastMessage said(*reporter_);
    if (prepared) {
        placeAtOrigin(s, 0, 0, 0);
        // The layers viewed so far have left the solid, so the view lets go of them before the
        // slicer runs.
        currentLayer_ = nullptr;
        inSupportLayers_ = false;
        ctrlMovement(s).rotateTo(plan.rotation[0], plan.rotation[1], plan.rotation[2]);
        CursorList<LayerParams> records;
        for (const LayerParams& r : plan.layers)
            records.append(new LayerParams(r));
        Slicer slicer(kind, said);
        sliced = slicer.sliceFromRecords(s, records);
    } else {
        // The slicer has not run here, so the text is stored by hand; the refusal below returns
        // it.
        said.last = messages::invalidShrinkage(plan.shrink[0], plan.shrink[1], plan.shrink[2]);
        showStepMessage(said.last, MessageIcon::Error);
    }
    if (sliced == SliceOutcome::Refused) {
        backup.restore(s);
        // The view comes back after the layer lists, since a viewed layer belongs to them.
        currentLayer_ = viewed;
        inSupportLayers_ = viewedSupport;
        return Outcome::refused(said.last);
    }

    for (int i = 0; i < 3; ++i) {
        // The plan's rotation becomes the starting orientation, with no earlier rotate step left
        // to undo.
        s.previousRotation[i] = 0;
        s.rotation[i] = plan.rotation[i];
    }
    s.undoRotationAvailable = false;
    status_.kind = kind;
    if (plan.kind) ui_.setTitle(processfile::titlePrefixAfterOpen(kind) + s.title);
    // A plan without rows carries no solid record, and the solid then keeps its parameters.
    if (plan.solidParams) s.params = *plan.solidParams;
    status_.state = ProcessState::Sliced;
    status_.drawPoints = false;
    viewFirstPartLayer();
    ui_.refit();
    ui_.redraw();
    // Runs last because it depends on the new kind and the Sliced state.
    skipSupportStep();
    return Outcome::done();
}

} // namespace vek
