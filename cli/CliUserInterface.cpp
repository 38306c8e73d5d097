/*
 * Answers the controller's calls without a user and turns them into text on stderr. Messages and
 * progress share one flag, which is true while a progress line still lacks its line break. Two
 * values pass through fields: the save path has to be set before the command that asks for it, and
 * lastEstimate is read after the estimator has run.
 */
#include "cli/CliUserInterface.hpp"

#include "app/EstimadorDeTempo.hpp"

#include <unistd.h>

namespace vek::cli {

CliUserInterface::CliUserInterface(Console& console, bool progressToTerminal,
                                   std::string linePrefix)
    : console_(console), progress_(progressToTerminal), linePrefix_(std::move(linePrefix)) {}

MessageAnswer CliUserInterface::showMessage(const std::string& text, const std::string& caption,
                                            MessageButtons buttons, MessageIcon icon) {
    // Ends an unfinished progress line first, so the message doesn't run on behind the counter.
    if (progressShown_) {
        console_.err << "\n";
        progressShown_ = false;
    }
    // Confirmations and success notes are for the desktop; a batch run says only what
    // went wrong or needs attention.
    if (icon == MessageIcon::Warning || icon == MessageIcon::Error) {
        if (!linePrefix_.empty())
            console_.err << linePrefix_;
        else if (!caption.empty())
            console_.err << caption << ": ";
        console_.err << text << "\n";
    }
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

std::optional<std::string> CliUserInterface::chooseOpenFile(const FileChoice&) {
    return std::nullopt;
}

std::optional<std::string> CliUserInterface::chooseSaveFile(const FileChoice&) {
    return savePath_;
}

void CliUserInterface::progress(int done, int total, const std::string& what) {
    if (!progress_) return;
    console_.err << "\r" << what << " " << done << "/" << total << std::flush;
    // At 3/10 the line stays open for the next "\r"; at 10/10 it is closed here and showMessage
    // adds no second break.
    progressShown_ = done < total;
    if (!progressShown_) console_.err << "\n";
}

void CliUserInterface::runEstimatorDialog(EstimadorDeTempo& dialog) {
    dialog.estimate();
    lastEstimate = Estimate{dialog.seconds(), dialog.resultText(), dialog.terms().layers};
}

bool stderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

} // namespace vek::cli
