#include "cli/LayersCommand.hpp"

#include "app/ProcessController.hpp"
#include "cli/CliUserInterface.hpp"
#include "cli/PlannedJob.hpp"
#include "geometry/ContourOps.hpp"
#include "model/KindDefaults.hpp"
#include "model/Messages.hpp"
#include "model/Reporter.hpp"
#include "model/Slicer.hpp"
#include "model/Solid.hpp"
#include "model/StlReader.hpp"
#include "model/ctrlSolido.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>

namespace vek::cli {

namespace {

// The slicer's messages on stderr, with the layer they concern.
class StderrReporter final : public Reporter {
  public:
    explicit StderrReporter(std::ostream& err) : err_(err) {}
    void report(const Message& message, int layer) override {
        err_ << "vek-cli layers: ";
        if (layer > 0) err_ << "layer " << layer << ": ";
        err_ << message.text << "\n";
    }

  private:
    std::ostream& err_;
};

// "%.4f" in the "C" locale; a zero never shows a minus sign.
std::string fourDecimals(double value) {
    if (value == 0) value = 0;
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 4).ptr;
    return std::string(buf, end);
}

// Outer boundaries run counter-clockwise (negative signed area) and holes clockwise, so
// minus the sum over the closed contours is the area of the material.
double enclosedArea(const Layer& layer) {
    double sum = 0;
    for (const Contour& c : layer.contours)
        if (!c.isOpen) sum += signedArea(&c);
    return -sum;
}

// Sum of the planar lengths of the paths, mm.
double pathLength(const CursorList<Path>& paths) {
    double sum = 0;
    for (const Path& p : paths)
        for (const Vertex* v = p.head; v != nullptr && v->next != nullptr; v = v->next)
            sum += std::hypot(static_cast<double>(v->next->x) - v->x,
                              static_cast<double>(v->next->y) - v->y);
    return sum;
}

enum class Columns { Slices, SlicesAndFill };

// Uniform stacks keep the table they always had; adaptive ones show each layer's own
// thickness and, filled, the thick raster of the pairs.
enum class Heights { Uniform, Adaptive };

void printTable(const Solid& solid, Columns columns, Heights heights, std::ostream& out) {
    const bool adaptive = heights == Heights::Adaptive;
    out << "layer\tz";
    if (adaptive) out << "\tthickness";
    out << "\tcontours\topen\tarea";
    if (columns == Columns::SlicesAndFill) out << "\tpasses\trasters\traster_length";
    if (columns == Columns::SlicesAndFill && adaptive) out << "\tthick_rasters\tthick_length";
    out << '\n';
    for (const Layer& layer : solid.layers) {
        int open = 0;
        for (const Contour& c : layer.contours)
            open += c.isOpen ? 1 : 0;
        out << layer.layerNumber << '\t' << fourDecimals(layer.z);
        if (adaptive) out << '\t' << fourDecimals(layer.params.layerThickness());
        out << '\t' << layer.contours.count() << '\t' << open << '\t'
            << fourDecimals(enclosedArea(layer));
        if (columns == Columns::SlicesAndFill)
            out << '\t' << layer.contourPasses.count() << '\t' << layer.rasterPaths.count() << '\t'
                << fourDecimals(pathLength(layer.rasterPaths));
        if (columns == Columns::SlicesAndFill && adaptive)
            out << '\t' << layer.crossRasterPaths.count() << '\t'
                << fourDecimals(pathLength(layer.crossRasterPaths));
        out << '\n';
    }
}

Heights heightsOf(const PlanSettings& settings) {
    return settings.adaptive ? Heights::Adaptive : Heights::Uniform;
}

// The --fill run: the job is planned through the controller as the menus would, then every
// layer is reached once, bottom up, so that each is filled and ordered.
int runFilledLayers(const PlanOptions& options, const PlanSettings& settings, Console& console) {
    CliUserInterface ui(console, stderrIsTerminal());
    ProcessController controller(ui);
    // A solid without layers stops at the support step and still has its (empty) table.
    if (const int status = planJob(controller, options, settings, console, "layers");
        status != EXIT_OK)
        return status;
    controller.walkAllLayers();
    printTable(*controller.solid(), Columns::SlicesAndFill, heightsOf(settings), console.out);
    noteOpenContours(*controller.solid(), console, "layers");
    return EXIT_OK;
}

} // namespace

int runLayers(const PlanOptions& options, Console& console) {
    PlanSettings settings;
    if (auto problem = checkPlanOptions(options, settings)) {
        console.err << "vek-cli layers: " << *problem << "\n";
        return EXIT_USAGE;
    }
    if (options.fill) return runFilledLayers(options, settings, console);
    Solid solid;
    const StlLoadResult loaded = loadStl(options.model, solid);
    if (!loaded.ok()) {
        console.err << "vek-cli layers: " << loaded.error << "\n";
        return EXIT_FAILED;
    }
    if (loaded.empty) {
        const std::string name = std::filesystem::path(options.model).filename().string();
        console.err << "vek-cli layers: " << messages::emptyModel(name).text << "\n";
    }
    if (auto problem = checkAgainstPart(options, settings, solid)) {
        console.err << "vek-cli layers: " << problem->text << "\n";
        return problem->status;
    }
    applyKindDefaults(solid.params, settings.kind, ParamsOwner::Solid);
    if (settings.thickness) solid.params.setLayerThickness(*settings.thickness);
    if (settings.shrink[0]) {
        solid.shrinkX = *settings.shrink[0];
        solid.shrinkY = *settings.shrink[1];
        solid.shrinkZ = *settings.shrink[2];
    }
    applyMethodSettings(settings, solid);
    applyShrinkage(solid, true);
    placeAtOrigin(solid, 0, 0, 0);

    StderrReporter reporter(console.err);
    Slicer slicer(settings.kind, reporter);
    const SliceOutcome outcome =
        settings.adaptive ? slicer.sliceAdaptive(solid) : slicer.sliceUniform(solid);
    // A stack the part cannot be sliced into: the option is wrong when one was given.
    if (outcome == SliceOutcome::Refused) return refusedSliceStatus(settings);
    if (outcome == SliceOutcome::TooLarge)
        console.err << "vek-cli layers: " << messages::tooLarge().text << "\n";
    if (solid.layers.empty() && !solid.facets.empty())
        console.err << "vek-cli layers: "
                    << messages::thinnerThanOneLayer(solid.box.maxZ - solid.box.minZ,
                                                     solid.params.layerThickness())
                           .text
                    << "\n";
    printTable(solid, Columns::Slices, heightsOf(settings), console.out);
    noteOpenContours(solid, console, "layers");
    return EXIT_OK;
}

void addLayersCommand(CliApp& app) {
    app.addVerb<PlanOptions>(
        "layers", "slice an STL model and print one row per layer (z, contours, open, area)",
        [](CLI::App& sub, PlanOptions& o) {
            declareSliceOptions(sub, o);
            declareFillOptions(sub, o);
            declareMethodOptions(sub, o);
            sub.add_flag("--fill", o.fill,
                         "also fill and order every layer; adds passes, rasters, raster_length");
        },
        runLayers);
}

} // namespace vek::cli
