/*
 * Plans the whole job and has the controller write the machine file of the process kind. The kind
 * decides first whether there is such a file and then which extension the output gets, so the
 * settings must be checked before the path. The controller asks its port for the file name during
 * the export, and the port answers with the path stored beforehand.
 */
#include "cli/ExportCommand.hpp"

#include "base/Messages.hpp"
#include "cli/CliMessages.hpp"
#include "cli/CliUserInterface.hpp"
#include "cli/OutputOption.hpp"
#include "cli/PlannedJob.hpp"
#include "output/OutputFile.hpp"

#include <optional>
#include <utility>

namespace vek::cli {

int runExport(const ExportOptions& options, Console& console) {
    PlanSettings settings;
    if (auto problem = checkPlanOptions(options.plan, settings)) {
        console.err << texts::verbLine("export") << *problem << "\n";
        return EXIT_USAGE;
    }
    // A kind without a machine file gives status 1, not 2, as the options themselves are valid.
    if (!kindExports(settings.kind)) {
        console.err << texts::verbLine("export") << texts::noMachineFile() << "\n";
        return EXIT_FAILED;
    }
    const std::string path = withDefaultExtension(options.output, exportExtension(settings.kind));
    if (auto problem = outputOptionProblem(options.output, path, options.plan.model)) {
        console.err << texts::verbLine("export") << *problem << "\n";
        return EXIT_USAGE;
    }
    CliUserInterface ui(console, stderrIsTerminal());
    ProcessController controller(ui);
    // Nothing views the layers after the file is written.
    controller.releaseWrittenLayers = true;
    if (const int status =
            planJob(controller, options.plan, settings, console, "export", PlanStage::Filled);
        status != EXIT_OK)
        return status;
    // Has to precede exportJob, since without a stored path the save choice returns nothing.
    ui.setSavePath(path);
    // Counted before the export lets the layers go.
    const int openLayers = layersWithOpenContours(*std::as_const(controller).solid());
    const Outcome exported = controller.exportJob();
    // Uses the number taken earlier, because the released layers can no longer be counted here;
    // the note still follows the export's own messages.
    noteOpenContours(openLayers, console, "export");
    if (!exported.isDone()) return EXIT_FAILED;
    console.out << texts::wrote(path) << "\n";
    return EXIT_OK;
}

void addExportCommand(CliApp& app) {
    app.addVerb<ExportOptions>(
        "export", "plan the whole job and write the machine file of the process kind",
        [](CLI::App& sub, ExportOptions& o) {
            declareSliceOptions(sub, o.plan);
            declareFillOptions(sub, o.plan);
            declareMethodOptions(sub, o.plan);
            sub.add_option("-o,--output", o.output, "the machine file to write")->required();
        },
        runExport);
}

} // namespace vek::cli
