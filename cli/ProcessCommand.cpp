/*
 * Runs the process verb and prints its result as tab-separated lines. The model is opened and the
 * plan applied through one ProcessController, which reaches the console through `ui`; the plan
 * itself is read separately from the process file. Each stage returns early on failure, so the
 * table is printed only after the plan has been applied.
 */
#include "cli/ProcessCommand.hpp"

#include "app/ProcessController.hpp"
#include "app/ProcessFileReader.hpp"
#include "base/TextFormat.hpp"
#include "cli/CliMessages.hpp"
#include "cli/CliUserInterface.hpp"

#include <utility>

namespace vek::cli {

namespace {

constexpr std::string_view VERB = "process";

// Gives the angle with two decimals: 1.5707964 radians becomes 90.00.
std::string degrees(float radians) {
    return text::format("{}", text::fixed<2>(radians * 180.0f / 3.1415927f));
}

void printApplied(const Solid& solid, ProcessKind kind, std::size_t stored, std::ostream& out) {
    out << text::format("kind\t{}\n", kindName(kind))
        << text::format("shrinkage\t{}\t{}\t{}\n", text::general(solid.shrinkX),
                        text::general(solid.shrinkY), text::general(solid.shrinkZ))
        << text::format("rotation\t{}\t{}\t{}\n", text::general(solid.rotation[0]),
                        text::general(solid.rotation[1]), text::general(solid.rotation[2]))
        << text::format("stored_layers\t{}\n", stored)
        << text::format("layers\t{}\n", solid.layers.count())
        << "layer\tz\tthickness\tangle\tfrom\n";
    // The last column goes by position in the stack, not by `layerNumber`: with `stored` 2 and
    // three layers, rows 1 and 2 say "file" and row 3 says "kind".
    std::size_t n = 0;
    for (const Layer& layer : solid.layers) {
        ++n;
        out << text::format("{}\t{}\t{}\t{}\t{}\n", layer.layerNumber, text::fixed<4>(layer.z),
                            text::fixed<4>(layer.params.layerThickness()),
                            degrees(layer.params.layerAngle()), n <= stored ? "file" : "kind");
    }
}

} // namespace

int runProcess(const ProcessOptions& options, Console& console) {
    const auto kind = kindFromName(options.process);
    if (!kind) {
        console.err << texts::verbLine(VERB) << texts::unknownKind(options.process) << "\n";
        return EXIT_USAGE;
    }
    CliUserInterface ui(console, stderrIsTerminal(), texts::verbLine(VERB));
    ProcessController controller(ui);
    // The same kind goes to the controller here and to the reader below, so both start from the
    // `--process` choice.
    controller.selectKind(*kind);
    if (!controller.openStlFile(options.model).isDone()) return EXIT_FAILED;
    ProcessFileRead read = readProcessFile(options.file, *kind);
    if (!read.plan) {
        console.err << texts::verbLine(VERB) << read.error << "\n";
        return EXIT_FAILED;
    }
    if (!controller.applyProcessPlan(*read.plan).isDone()) return EXIT_FAILED;
    // The kind is read back from the controller after applying, because the file may name a
    // different one than `--process`.
    printApplied(*std::as_const(controller).solid(), controller.status().kind,
                 read.plan->layers.size(), console.out);
    return EXIT_OK;
}

void addProcessCommand(CliApp& app) {
    app.addVerb<ProcessOptions>(
        "process",
        "apply a .vek process file to an STL model and print what it applied, or why it is "
        "refused",
        [](CLI::App& sub, ProcessOptions& o) {
            sub.add_option("model", o.model, "the STL file")->required();
            sub.add_option("file", o.file, "the .vek process file")->required();
            sub.add_option("--process", o.process,
                           "process kind in force when the file names none (Fab@Home, KAVON): "
                           "fdm, sls-winmark, sls-hpgl, bioextruder, fab-at-home, kavon");
        },
        runProcess);
}

} // namespace vek::cli
