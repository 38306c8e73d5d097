// Commands of the process controller that write the solid or its plan to files of their
// own: the solid saved back as STL, and the two developer exports (the VCT point list and
// the VALDA study file).
#include "app/ProcessController.hpp"

#include "base/Messages.hpp"
#include "output/StlFile.hpp"
#include "output/VALDAWriter.hpp"

#include <filesystem>

namespace vek {

namespace {

const FileChoice kStlSaveChoice{{{"STL Files(*.stl)", {"*.stl"}}}, "stl"};
const FileChoice kValdaChoice{{{"Documentos de texto(*.txt)", {"*.txt"}}}, "txt"};

} // namespace

bool ProcessController::saveStl(StlEncoding encoding) {
    if (!solid_) return false;
    const auto chosen = ui_.chooseSaveFile(kStlSaveChoice);
    if (!chosen) return false;
    const std::string path = withDefaultExtension(*chosen, kStlSaveChoice.defaultExtension);
    WriteResult result;
    {
        WaitCursor wait(ui_);
        result = encoding == StlEncoding::Binary ? writeBinaryStl(path, *solid_)
                                                 : writeAsciiStl(path, *solid_);
    }
    if (!result) {
        const Message m = messages::stlNotSaved();
        ui_.showMessage(m.text + "\n" + result.detail, m.caption, MessageButtons::Ok,
                        MessageIcon::Error);
        return false;
    }
    // The window shows the saved file; the solid keeps its own path and title.
    ui_.setTitle("VEK - " + std::filesystem::path(path).filename().string());
    const Message m = messages::stlSaved();
    ui_.showMessage(m.text, m.caption, MessageButtons::Ok, MessageIcon::Information);
    return true;
}

bool ProcessController::writeVctTest() {
    if (!solid_ || status_.state < ProcessState::Filled) return false;
    WriteResult result;
    {
        WaitCursor wait(ui_);
        if (!planAllLayers().isDone()) return false;
        result = VctWriter(vctPath).writeSolid(*solid_);
    }
    if (!result) {
        ui_.showMessage(result.text(), result.message.caption, MessageButtons::Ok,
                        MessageIcon::Error);
        return false;
    }
    const Message m = messages::vctCreated();
    ui_.showMessage(m.text, m.caption, MessageButtons::Ok, MessageIcon::Information);
    return true;
}

bool ProcessController::writeValdaFile() {
    // Without a solid there is nothing to walk or write.
    if (!solid_) return false;
    const Message question = messages::valdaQuestion();
    if (ui_.showMessage(question.text, question.caption, MessageButtons::OkCancel,
                        MessageIcon::Warning) != MessageAnswer::Ok)
        return false;
    const auto chosen = ui_.chooseSaveFile(kValdaChoice);
    if (!chosen) return false;
    const std::string path = withDefaultExtension(*chosen, kValdaChoice.defaultExtension);
    WriteResult result;
    {
        WaitCursor wait(ui_);
        if (!planAllLayers().isDone()) return false;
        result = VALDAWriter(path).writeSolid(*solid_);
        showFirstLayer();
    }
    if (!result) {
        const Message m = messages::valdaNotOpened();
        ui_.showMessage(m.text + "\n" + result.detail, m.caption, MessageButtons::Ok,
                        MessageIcon::Error);
        return false;
    }
    const Message m = messages::valdaWritten();
    ui_.showMessage(m.text, m.caption, MessageButtons::Ok, MessageIcon::Information);
    return true;
}

} // namespace vek
