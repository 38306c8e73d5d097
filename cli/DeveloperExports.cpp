/*
 * Plans a job and writes one of two developer files from it. Both verbs run the same sequence and
 * differ in their name, default extension and a writer callback that hands the path over and
 * starts the write. Options and output path are checked before the controller exists, so a bad
 * option costs no planning. The success line goes to stdout, the sequence's own diagnostics to
 * stderr.
 */
#include "cli/DeveloperExports.hpp"

#include "base/Messages.hpp"
#include "cli/CliMessages.hpp"
#include "cli/CliUserInterface.hpp"
#include "cli/OutputOption.hpp"
#include "cli/PlannedJob.hpp"

#include <functional>

namespace vek::cli {

namespace {

using Writer = std::function<bool(ProcessController&, CliUserInterface&, const std::string&)>;

// The caller's writer gets the planned controller, the port and the completed path, and returns
// whether the file was written. A status other than EXIT_OK from planJob is passed on unchanged.
int runDeveloperExport(const DeveloperExportOptions& options, Console& console,
                       const std::string& verb, const std::string& extension, const Writer& write) {
    const std::string prefix = texts::verbLine(verb);
    PlanSettings settings;
    if (auto problem = checkPlanOptions(options.plan, settings)) {
        console.err << prefix << *problem << "\n";
        return EXIT_USAGE;
    }
    const std::string path = withDefaultExtension(options.output, extension);
    // Takes the path both as given and with its extension, because the completed name is the one
    // that will be written.
    if (auto problem = outputOptionProblem(options.output, path, options.plan.model)) {
        console.err << prefix << *problem << "\n";
        return EXIT_USAGE;
    }
    CliUserInterface ui(console, stderrIsTerminal());
    ProcessController controller(ui);
    if (const int status =
            planJob(controller, options.plan, settings, console, verb, PlanStage::Filled);
        status != EXIT_OK)
        return status;
    // Planning can succeed on a solid without layers, so the status alone doesn't show that there
    // is something to write.
    if (controller.solid()->layers.empty()) {
        console.err << prefix << messages::nothingToExport().text << "\n";
        return EXIT_FAILED;
    }
    const bool written = write(controller, ui, path);
    // Comes before the test of the result, so open contours are reported even when the write
    // failed.
    noteOpenContours(*controller.solid(), console, verb);
    if (!written) return EXIT_FAILED;
    console.out << texts::wrote(path) << "\n";
    return EXIT_OK;
}

void declare(CLI::App& sub, DeveloperExportOptions& o, const std::string& what) {
    declareSliceOptions(sub, o.plan);
    declareFillOptions(sub, o.plan);
    sub.add_option("-o,--output", o.output, what)->required();
}

} // namespace

int runVct(const DeveloperExportOptions& options, Console& console) {
    return runDeveloperExport(options, console, "vct", "vct",
                              [](ProcessController& c, CliUserInterface&, const std::string& p) {
                                  // The vct writer takes its path from this field of the
                                  // controller, so it is set before the call.
                                  c.vctPath = p;
                                  return c.writeVctTest();
                              });
}

int runValda(const DeveloperExportOptions& options, Console& console) {
    return runDeveloperExport(options, console, "valda", "txt",
                              [](ProcessController& c, CliUserInterface& ui, const std::string& p) {
                                  // Here the path travels through the port instead, as the answer
                                  // to a save-file choice.
                                  ui.setSavePath(p);
                                  return c.writeValdaFile();
                              });
}

void addVctCommand(CliApp& app) {
    app.addVerb<DeveloperExportOptions>(
        "vct", "plan the whole job and write every slice contour and raster as a point list",
        [](CLI::App& sub, DeveloperExportOptions& o) { declare(sub, o, "the .vct file to write"); },
        runVct);
}

void addValdaCommand(CliApp& app) {
    app.addVerb<DeveloperExportOptions>(
        "valda", "plan the whole job and write the islands' paths for the VALDA study",
        [](CLI::App& sub, DeveloperExportOptions& o) { declare(sub, o, "the .txt file to write"); },
        runValda);
}

} // namespace vek::cli
