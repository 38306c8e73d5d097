/*
 * Plans a marking job and saves each slice as a file by driving the marking dialog's code without
 * a window. The dialog reads the job through a model built on the controller, and its questions go
 * to a prompts object that answers with the -o folder and records whether a message appeared.
 * Planning comes first, then the folder is made, then the slices are saved. Success needs both a
 * quiet dialog and a saved count equal to the layer count.
 */
#include "cli/MarkCommand.hpp"

#include "app/MarkingDialogModel.hpp"
#include "base/Messages.hpp"
#include "cli/CliMessages.hpp"
#include "cli/CliUserInterface.hpp"
#include "cli/PlannedJob.hpp"
#include "output/CSynMhAtx.hpp"
#include "output/WinMark.hpp"

#include <filesystem>
#include <system_error>
#include <utility>

namespace vek::cli {

namespace {

constexpr std::string_view VERB = "mark";

// The marking dialog's questions answered from the command line: the folder is -o, no
// single file is opened or saved, and a message is an error line.
class CliMarkingPrompts final : public MarkingPrompts {
  public:
    CliMarkingPrompts(std::string folder, Console& console)
        : folder_(std::move(folder)), console_(console) {}

    std::optional<std::string> chooseMarkingFileToOpen() override { return std::nullopt; }
    std::optional<std::string> chooseMarkingFileToSave() override { return std::nullopt; }
    std::optional<std::string> chooseFolder() override { return folder_; }
    // Any message counts as a failure. The flag carries this back to runMark, since saveAllSlices
    // returns just a number.
    void showMessage(const Message& message) override {
        console_.err << texts::verbLine(VERB) << message.text << "\n";
        failed = true;
    }

    bool failed = false;

  private:
    std::string folder_;
    Console& console_;
};

// The problem with the -o folder before any work: none given, or an existing thing that
// is not a folder.
std::optional<std::string> folderProblem(const std::string& folder) {
    if (folder.empty()) return texts::noFolder();
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    // A path that doesn't exist yet passes, because runMark creates the folder later; an ordinary
    // file at that path is refused.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
        return texts::notAFolder(folder);
    return std::nullopt;
}

// Builds the names shown in the final report, numbered from 1: with the title "part.stl" and n = 3
// the result is "part.stl 3.mkh". The names must agree with those the dialog gives its files, or
// the report would name files that aren't there.
std::string markingFileName(const std::string& title, int n) {
    return title + " " + std::to_string(n) + "." + std::string(MARKING_FILE_EXTENSION);
}

} // namespace

int runMark(const MarkOptions& options, Console& console) {
    PlanSettings settings;
    if (auto problem = checkPlanOptions(options.plan, settings)) {
        console.err << texts::verbLine(VERB) << *problem << "\n";
        return EXIT_USAGE;
    }
    if (auto problem = folderProblem(options.folder)) {
        console.err << texts::verbLine(VERB) << *problem << "\n";
        return EXIT_USAGE;
    }
    CliUserInterface ui(console, stderrIsTerminal());
    ProcessController controller(ui);
    if (const int status =
            planJob(controller, options.plan, settings, console, VERB, PlanStage::Filled);
        status != EXIT_OK)
        return status;
    const Solid& solid = *std::as_const(controller).solid();
    if (solid.layers.empty()) {
        console.err << texts::verbLine(VERB) << messages::nothingToExport().text << "\n";
        return EXIT_FAILED;
    }
    std::error_code ec;
    // Made after planning, so a job that can't be planned leaves no new folder behind. Missing
    // parent folders are made too, and a folder that already exists is no error.
    std::filesystem::create_directories(options.folder, ec);
    if (ec) {
        console.err << texts::verbLine(VERB) << texts::folderNotMade(options.folder, ec.message())
                    << "\n";
        return EXIT_FAILED;
    }
    MarkingDialogModel source(controller);
    // Saving needs no marking head.
    MarkingJobFile noHead{std::string()};
    CSynMhAtx control(noHead);
    CliMarkingPrompts prompts(options.folder, console);
    WinMark dialog(&source, control, prompts);
    dialog.shown();
    const int saved = dialog.saveAllSlices();
    noteOpenContours(solid, console, VERB);
    const int layers = solid.layers.count();
    // Either test alone would miss a case: a message may come although the count matches, and the
    // count may fall short without a message. Files already saved stay in the folder.
    if (prompts.failed || saved != layers) return EXIT_FAILED;
    // The layer list was found non-empty above and saved equals its count, so a first and a last
    // file exist; with one layer both names are the same.
    console.out << texts::wroteMarkingFiles(saved, options.folder, markingFileName(solid.title, 1),
                                            markingFileName(solid.title, saved))
                << "\n";
    return EXIT_OK;
}

void addMarkCommand(CliApp& app) {
    app.addVerb<MarkOptions>(
        "mark", "plan an SLS WinMark job and save every slice as a marking file (.mkh)",
        [](CLI::App& sub, MarkOptions& o) {
            // The slice options must be declared before the removal, as get_option throws for a
            // name it doesn't know. With the option gone nothing on the command line sets the
            // process, so it is fixed here, and checkPlanOptions later sees it like a given one.
            declareSliceOptions(sub, o.plan);
            // The verb plans the marking process only.
            sub.remove_option(sub.get_option("--process"));
            o.plan.process = "sls-winmark";
            declareFillOptions(sub, o.plan);
            declareMethodOptions(sub, o.plan);
            sub.add_option("-o,--output", o.folder,
                           "the folder of the marking files (made when missing)")
                ->required();
        },
        runMark);
}

} // namespace vek::cli
