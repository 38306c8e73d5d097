#pragma once

#include "app/UserInterface.hpp"

#include <optional>
#include <string>

namespace vek::test {

// The port for a controller run without a window or a person: every question is answered
// No (or OK), every file choice cancelled, every dialog closed. Fakes that answer some
// questions themselves override just those.
class QuietUserInterface : public UserInterface {
  public:
    MessageAnswer showMessage(const std::string&, const std::string&, MessageButtons buttons,
                              MessageIcon) override {
        return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    std::optional<std::string> chooseOpenFile(const FileChoice&) override { return {}; }
    std::optional<std::string> chooseSaveFile(const FileChoice&) override { return {}; }
    void setWaitCursor(bool) override {}
    void progress(int, int, const std::string&) override {}
    void setTitle(const std::string&) override {}
    void redraw() override {}
    void refit() override {}
    bool runMarkingDialog(MarkingDialogModel&) override { return false; }
};

} // namespace vek::test
