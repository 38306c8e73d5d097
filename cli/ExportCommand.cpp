#include "cli/ExportCommand.hpp"

#include "cli/CliUserInterface.hpp"
#include "cli/PlannedJob.hpp"

namespace vek::cli {

int runExport(const ExportOptions& options, Console& console) {
    PlanSettings settings;
    if (auto problem = checkPlanOptions(options.plan, settings)) {
        console.err << "vek-cli export: " << *problem << "\n";
        return EXIT_USAGE;
    }
    if (settings.kind == ProcessKind::FabAtHome) {
        console.err << "vek-cli export: the Fab@Home process writes no machine file\n";
        return EXIT_FAILED;
    }
    CliUserInterface ui(console, stderrIsTerminal());
    ProcessController controller(ui);
    if (!planJob(controller, options.plan.model, settings)) return EXIT_FAILED;
    const std::string path = withDefaultExtension(options.output, exportExtension(settings.kind));
    ui.setSavePath(path);
    if (!controller.exportJob()) return EXIT_FAILED;
    console.out << "wrote " << path << "\n";
    return EXIT_OK;
}

void addExportCommand(CliApp& app) {
    app.addVerb<ExportOptions>(
        "export", "plan the whole job and write the machine file of the process kind",
        [](CLI::App& sub, ExportOptions& o) {
            declareSliceOptions(sub, o.plan);
            declareFillOptions(sub, o.plan);
            sub.add_option("-o,--output", o.output, "the machine file to write")->required();
        },
        runExport);
}

} // namespace vek::cli
