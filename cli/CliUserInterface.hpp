#pragma once

#include "app/UserInterface.hpp"
#include "cli/CliApp.hpp"

#include <optional>
#include <string>

namespace vek::cli {

// The controller's port on the command line: no questions are asked (a Yes/No question
// is answered No), file choices come from the options, warnings and errors go to stderr,
// and a long command shows a progress line when stderr is a terminal. A message reads
// "caption: text" as in a message box, or, given a line prefix ("vek-cli layers: "), as one
// of the verb's own lines: the prefix and the text.
class CliUserInterface final : public UserInterface {
  public:
    CliUserInterface(Console& console, bool progressToTerminal, std::string linePrefix = {});

    // The answer to the next save-file choice.
    void setSavePath(std::string path) { savePath_ = std::move(path); }

    MessageAnswer showMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon) override;
    std::optional<std::string> chooseOpenFile(const FileChoice& choice) override;
    std::optional<std::string> chooseSaveFile(const FileChoice& choice) override;
    void setWaitCursor(bool) override {}
    void progress(int done, int total, const std::string& what) override;
    void setTitle(const std::string&) override {}
    void redraw() override {}
    void refit() override {}
    bool runMarkingDialog(MarkingDialogModel&) override { return false; }
    // Presses "Estimar" once and keeps what the dialog showed.
    void runEstimatorDialog(EstimadorDeTempo& dialog) override;

    struct Estimate {
        float seconds;
        std::string text;
        int layers;
    };
    std::optional<Estimate> lastEstimate;

  private:
    Console& console_;
    bool progress_;
    bool progressShown_ = false;
    std::string linePrefix_;
    std::optional<std::string> savePath_;
};

// Whether standard error is a terminal.
bool stderrIsTerminal();

} // namespace vek::cli
