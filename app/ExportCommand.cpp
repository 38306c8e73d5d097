// The export command of the process controller: chooses the writer by the process kind,
// asks for the file, makes sure every layer is filled and ordered, writes, and reports.
#include "app/ProcessController.hpp"

#include "app/MarkingDialogModel.hpp"
#include "app/MessageBoxReporter.hpp"

#include "base/Language.hpp"
#include "base/Messages.hpp"
#include "output/BioextWritter.hpp"
#include "output/KavonWriter.hpp"
#include "output/SmlJob.hpp"
#include "output/ctrlSLSHPGLWriter.hpp"

#include <filesystem>

namespace vek {

namespace {

FileChoice exportChoice(ProcessKind kind) {
    switch (kind) {
    case ProcessKind::Fdm:
        return {{{"SML Files(*.sml)", {"*.sml"}}}, "sml"};
    case ProcessKind::SlsHpgl:
        return {{{"PLT Files(*.plt)", {"*.plt"}}}, "plt"};
    case ProcessKind::Bioextruder:
        return {{{"PRN Files(*.prn)", {"*.prn"}}}, "prn"};
    case ProcessKind::Kavon:
        return {{{"KVN Files(*.kvn)", {"*.kvn"}}}, "kvn"};
    default:
        return {};
    }
}

// The HPGL stage writes nothing from the layers: filling and keeping every layer of a
// large part for it would cost time and memory out of all proportion to its empty file.
// The kinds that plan every layer first write each one in layer order, reading that layer
// alone.
bool hasLayerPrePass(ProcessKind kind) {
    return kind == ProcessKind::Fdm || kind == ProcessKind::Kavon;
}

// The chosen file is the model itself, under this or any other name (a link, another
// path): writing it would destroy the model.
bool isTheModel(const std::string& path, const std::string& model) {
    std::error_code ec;
    return !model.empty() && std::filesystem::equivalent(path, model, ec) && !ec;
}

} // namespace

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    if (extension.empty() || std::filesystem::path(path).has_extension()) return path;
    return path + "." + extension;
}

std::string exportExtension(ProcessKind kind) {
    return exportChoice(kind).defaultExtension;
}

bool kindExports(ProcessKind kind) {
    return kind != ProcessKind::FabAtHome;
}

WriteResult ProcessController::runWriter(const std::string& path) {
    if (status_.kind == ProcessKind::SlsHpgl) return HpglWriter(*solid_, path).writePlot();
    // The writer fills the layers never filled with a raster generator of its own; a layer
    // filled before (even one too narrow for any raster) keeps its single fill.
    RasterBuilder builder(reporter_);
    return BioextWritter([&builder](Layer& layer) {
               if (holdsFill(layer)) return;
               fillLayer(layer, builder);
               layer.filled = true;
           })
        .writeFile(*solid_, path);
}

void ProcessController::planWritingEachLayer(const std::function<void(const Layer&)>& write) {
    (void)planStack([this, &write](Layer& layer) {
        write(layer);
        if (!releaseWrittenLayers) return;
        layer.releaseGeometry();
        // Planned already: nothing fills it again.
        layer.filled = true;
    });
}

WriteResult ProcessController::writeWhilePlanning(const std::string& path) {
    if (status_.kind == ProcessKind::Fdm) {
        SmlJob job(path, smlClock);
        job.begin(*solid_);
        planWritingEachLayer([&job](const Layer& layer) { job.writePartLayer(layer); });
        return job.finish();
    }
    KavonWriter writer;
    writer.begin(path);
    planWritingEachLayer([&writer](const Layer& layer) { writer.writeLayer(layer); });
    return writer.finish();
}

Outcome ProcessController::exportJob() {
    if (!solid_ || status_.state < ProcessState::Sliced) return Outcome::nothingToDo();
    boxes_->newCommand();
    const ProcessKind kind = status_.kind;
    if (!kindExports(kind)) return Outcome::nothingToDo();
    // Every kind refuses a part without layers alike, whether or not its steps could
    // reach the filled state.
    if (solid_->layers.empty()) {
        const Message m = messages::nothingToExport();
        showStepMessage(m, MessageIcon::Error);
        return Outcome::refused(m);
    }
    // The command is offered only for a filled process.
    if (status_.state != ProcessState::Filled) return Outcome::nothingToDo();
    if (kind == ProcessKind::SlsWinMark) {
        MarkingDialogModel model(*this);
        const bool reached = ui_.runMarkingDialog(model);
        Outcome outcome = Outcome::done();
        if (!reached) {
            const Message m = messages::winMarkNotFound();
            showStepMessage(m, MessageIcon::Warning);
            outcome = Outcome::refused(m);
        }
        ui_.redraw();
        return outcome;
    }
    const FileChoice choice = exportChoice(kind);
    const auto chosen = ui_.chooseSaveFile(choice);
    if (!chosen) return Outcome::nothingToDo();
    const std::string path = withDefaultExtension(*chosen, choice.defaultExtension);
    if (isTheModel(path, solid_->path)) {
        const Message m = messages::outputIsModel(path);
        showStepMessage(m, MessageIcon::Error);
        return Outcome::refused(m);
    }
    showStepMessage(messages::exportConfirmation(kind), MessageIcon::None);

    WriteResult result;
    {
        WaitCursor wait(ui_);
        result = hasLayerPrePass(kind) ? writeWhilePlanning(path) : runWriter(path);
    }
    if (!result) {
        ui_.showMessage(result.text(), result.message.caption, MessageButtons::Ok,
                        MessageIcon::Error);
        return Outcome::refused(result.text());
    }
    showStepMessage(messages::exportSuccess(kind), MessageIcon::Information);
    return Outcome::done();
}

} // namespace vek
