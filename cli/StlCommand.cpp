/*
 * Runs the stl verb: both option checks come first, so a usage error ends the run before the
 * controller exists. One controller then carries the sliced solid from planning to saving.
 */
#include "cli/StlCommand.hpp"

#include "cli/CliMessages.hpp"
#include "cli/CliUserInterface.hpp"
#include "cli/OutputOption.hpp"
#include "cli/PlannedJob.hpp"

namespace vek::cli {

int runStl(const StlOptions& options, Console& console) {
    PlanSettings settings;
    if (auto problem = checkPlanOptions(options.plan, settings)) {
        console.err << texts::verbLine("stl") << *problem << "\n";
        return EXIT_USAGE;
    }
    // The completed name, such as part.stl for part, is what gets checked, written and reported.
    const std::string path = withDefaultExtension(options.output, "stl");
    if (auto problem = outputOptionProblem(options.output, path, options.plan.model)) {
        console.err << texts::verbLine("stl") << *problem << "\n";
        return EXIT_USAGE;
    }
    CliUserInterface ui(console, stderrIsTerminal());
    ProcessController controller(ui);
    // Any other status is returned as it stands, without a second message, since planJob has
    // already given the reason.
    if (const int status =
            planJob(controller, options.plan, settings, console, "stl", PlanStage::Sliced);
        status != EXIT_OK)
        return status;
    // saveStl takes no path, so the interface must hold it before the call.
    ui.setSavePath(path);
    if (!controller.saveStl(options.ascii ? StlEncoding::Ascii : StlEncoding::Binary))
        return EXIT_FAILED;
    console.out << texts::wrote(path) << "\n";
    return EXIT_OK;
}

void addStlCommand(CliApp& app) {
    app.addVerb<StlOptions>(
        "stl", "save the sliced solid as STL, without its shrinkage",
        [](CLI::App& sub, StlOptions& o) {
            declareSliceOptions(sub, o.plan);
            sub.add_option("-o,--output", o.output, "the STL file to write")->required();
            sub.add_flag("--ascii", o.ascii, "write the ASCII encoding (default binary)");
        },
        runStl);
}

} // namespace vek::cli
