/*
 * Plans an FDM job, runs the time estimator on it and prints the result. The machine constants are
 * loaded into the controller before planning. The estimate comes back indirectly: estimateTime has
 * the port run the estimator dialog, which leaves its figures in lastEstimate for the report.
 */
#include "cli/EstimateCommand.hpp"

#include "app/MachineOptionsFile.hpp"
#include "cli/CliMessages.hpp"
#include "cli/CliUserInterface.hpp"
#include "cli/PlannedJob.hpp"

#include <cstdio>
#include <filesystem>

namespace vek::cli {

namespace {

// The constants of the run: the file given, else the user's kept options when there are
// any. The problem when a file cannot be used.
std::optional<std::string> loadMachineOptions(const EstimateOptions& options,
                                              MachineOptions& machine) {
    // A file named on the command line is read without an existence test, so a missing one reaches
    // the reader. The kept file is optional: when it has no path, doesn't exist or can't be looked
    // up, the machine keeps the constants it already has and no problem is returned. The
    // error_code overload keeps a failed lookup from throwing.
    if (options.machineOptions) return readMachineOptions(*options.machineOptions, machine);
    const std::string kept = userMachineOptionsPath();
    std::error_code ec;
    if (kept.empty() || !std::filesystem::exists(kept, ec)) return std::nullopt;
    return readMachineOptions(kept, machine);
}

// Rounds to one decimal, so 59.96 gives "60.0". The buffer holds even the largest float written
// out in full.
std::string secondsText(float seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(seconds));
    return buf;
}

} // namespace

int runEstimate(const EstimateOptions& options, Console& console) {
    PlanSettings settings;
    if (auto problem = checkPlanOptions(options.plan, settings)) {
        console.err << texts::verbLine("estimate") << *problem << "\n";
        return EXIT_USAGE;
    }
    // The kind is known once checkPlanOptions has filled the settings; another kind is a usage
    // error, found before any model is loaded.
    if (settings.kind != ProcessKind::Fdm) {
        console.err << texts::verbLine("estimate") << texts::estimateFdmOnly() << "\n";
        return EXIT_USAGE;
    }
    CliUserInterface ui(console, stderrIsTerminal());
    ProcessController controller(ui);
    if (auto problem = loadMachineOptions(options, controller.machine())) {
        console.err << texts::verbLine("estimate") << *problem << "\n";
        return EXIT_FAILED;
    }
    if (const int status =
            planJob(controller, options.plan, settings, console, "estimate", PlanStage::Filled);
        status != EXIT_OK)
        return status;
    controller.estimateTime();
    noteOpenContours(*controller.solid(), console, "estimate");
    // Stays empty when the controller never got as far as running the dialog, which counts as a
    // failure.
    if (!ui.lastEstimate) {
        console.err << texts::verbLine("estimate") << texts::nothingToEstimate() << "\n";
        return EXIT_FAILED;
    }
    const int raft = controller.solid()->supportLayers.count();
    // The total comes from the dialog's terms, the part and raft counts from the solid's own two
    // layer lists.
    console.out << texts::estimateReport(
        ui.lastEstimate->layers, controller.solid()->layers.count(), raft, ui.lastEstimate->text,
        secondsText(ui.lastEstimate->seconds));
    return EXIT_OK;
}

void addEstimateCommand(CliApp& app) {
    app.addVerb<EstimateOptions>(
        "estimate", "plan the FDM job and estimate how long the modeler takes to build it",
        [](CLI::App& sub, EstimateOptions& o) {
            declareSliceOptions(sub, o.plan);
            declareFillOptions(sub, o.plan);
            declareMethodOptions(sub, o.plan);
            sub.add_option("--machine-options", o.machineOptions,
                           "a machine options file (name = value lines) to use");
        },
        runEstimate);
}

} // namespace vek::cli
