// The export command of the process controller: chooses the writer by the process kind,
// asks for the file, makes sure every layer is filled and ordered, writes, and reports.
#include "app/ProcessController.hpp"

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

void ProcessController::walkAllLayers() {
    reporter_->newCommand();
    const int n = solid_->layers.count();
    showFirstLayer();
    const std::string what(tr("camada", "layer"));
    for (int i = 0; i < n + 5; ++i) {
        showLayerAbove();
        ui_.progress(i + 1 < n ? i + 1 : n, n, what);
    }
    showFirstLayer();
}

WriteResult ProcessController::runWriter(const std::string& path) {
    switch (status_.kind) {
    case ProcessKind::Fdm: {
        WriteResult result = SmlJob(path, smlClock).generateJob(*solid_);
        showFirstLayer();
        return result;
    }
    case ProcessKind::SlsHpgl:
        return HpglWriter(*solid_, path).writePlot();
    case ProcessKind::Bioextruder: {
        // The writer fills the layers never filled with a raster generator of its own; a
        // layer filled before (even one too narrow for any raster) keeps its single fill.
        RasterBuilder builder(reporter_.get());
        return BioextWritter([&builder](Layer& layer) {
                   if (holdsFill(layer)) return;
                   fillLayer(layer, builder);
                   layer.filled = true;
               })
            .writeFile(*solid_, path);
    }
    default:
        return KavonWriter().writeFile(*solid_, path);
    }
}

bool ProcessController::exportJob() {
    if (!solid_ || status_.state < ProcessState::Sliced) return false;
    reporter_->newCommand();
    const ProcessKind kind = status_.kind;
    if (kind == ProcessKind::FabAtHome) return false;
    // Every kind refuses a part without layers alike, whether or not its steps could
    // reach the filled state.
    if (solid_->layers.empty()) {
        const Message m = messages::nothingToExport();
        ui_.showMessage(m.text, m.caption, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    // The command is offered only for a filled process.
    if (status_.state != ProcessState::Filled) return false;
    if (kind == ProcessKind::SlsWinMark) {
        const bool reached = ui_.runMarkingDialog(*solid_);
        if (!reached) {
            const Message m = messages::winMarkNotFound();
            ui_.showMessage(m.text, m.caption, MessageButtons::Ok, MessageIcon::Warning);
        }
        ui_.redraw();
        return reached;
    }
    const FileChoice choice = exportChoice(kind);
    const auto chosen = ui_.chooseSaveFile(choice);
    if (!chosen) return false;
    const std::string path = withDefaultExtension(*chosen, choice.defaultExtension);
    if (isTheModel(path, solid_->path)) {
        const Message m = messages::outputIsModel(path);
        ui_.showMessage(m.text, m.caption, MessageButtons::Ok, MessageIcon::Error);
        return false;
    }
    const Message confirm = messages::exportConfirmation(kind);
    ui_.showMessage(confirm.text, confirm.caption, MessageButtons::Ok, MessageIcon::None);

    WriteResult result;
    {
        WaitCursor wait(ui_);
        if (hasLayerPrePass(kind)) walkAllLayers();
        result = runWriter(path);
    }
    if (!result) {
        ui_.showMessage(result.text(), result.message.caption, MessageButtons::Ok,
                        MessageIcon::Error);
        return false;
    }
    const Message done = messages::exportSuccess(kind);
    ui_.showMessage(done.text, done.caption, MessageButtons::Ok, MessageIcon::Information);
    return true;
}

} // namespace vek
