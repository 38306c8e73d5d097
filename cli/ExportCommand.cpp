#include "cli/ExportCommand.hpp"

#include "base/Messages.hpp"
#include "cli/CliMessages.hpp"
#include "cli/CliUserInterface.hpp"
#include "cli/PlannedJob.hpp"
#include "output/OutputFile.hpp"

#include <filesystem>
#include <optional>
#include <utility>

namespace vek::cli {

namespace {

// Why the machine file cannot be written where -o says, before any work is done: no
// name, a folder, something that is not a regular file, or the model itself.
std::optional<std::string> outputProblem(const std::string& given, const std::string& path,
                                         const std::string& model) {
    if (given.empty()) return texts::outputProblem(outputPathProblem(given));
    if (const std::string problem = outputPathProblem(given); !problem.empty())
        return texts::outputProblem(given, problem);
    if (const std::string problem = outputPathProblem(path); !problem.empty())
        return texts::outputProblem(path, problem);
    std::error_code ec;
    if (std::filesystem::equivalent(path, model, ec) && !ec)
        return messages::outputIsModel(path).text;
    return std::nullopt;
}

} // namespace

int runExport(const ExportOptions& options, Console& console) {
    PlanSettings settings;
    if (auto problem = checkPlanOptions(options.plan, settings)) {
        console.err << texts::verbLine("export") << *problem << "\n";
        return EXIT_USAGE;
    }
    if (!kindExports(settings.kind)) {
        console.err << texts::verbLine("export") << texts::noMachineFile() << "\n";
        return EXIT_FAILED;
    }
    const std::string path = withDefaultExtension(options.output, exportExtension(settings.kind));
    if (auto problem = outputProblem(options.output, path, options.plan.model)) {
        console.err << texts::verbLine("export") << *problem << "\n";
        return EXIT_USAGE;
    }
    CliUserInterface ui(console, stderrIsTerminal());
    ProcessController controller(ui);
    if (const int status =
            planJob(controller, options.plan, settings, console, "export", PlanStage::Filled);
        status != EXIT_OK)
        return status;
    ui.setSavePath(path);
    const Outcome exported = controller.exportJob();
    noteOpenContours(*std::as_const(controller).solid(), console, "export");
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
