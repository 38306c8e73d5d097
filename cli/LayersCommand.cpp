#include "cli/LayersCommand.hpp"

#include "app/ProcessController.hpp"
#include "base/Messages.hpp"
#include "base/Reporter.hpp"
#include "base/Solid.hpp"
#include "cli/CliMessages.hpp"
#include "cli/CliUserInterface.hpp"
#include "cli/PlannedJob.hpp"
#include "geometry/ContourOps.hpp"

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace vek::cli {

namespace {

// The slicer's messages on stderr, with the layer they concern.
class StderrReporter final : public Reporter {
  public:
    explicit StderrReporter(std::ostream& err) : err_(err) {}
    void report(const Message& message, int layer) override {
        err_ << texts::verbLine("layers");
        if (layer > 0) err_ << texts::layerLine(layer);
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
    const bool filled = columns == Columns::SlicesAndFill;
    out << "layer\tz";
    if (adaptive) out << "\tthickness";
    out << "\tcontours\topen\tarea";
    if (filled) out << "\tpasses\trasters\traster_length";
    if (filled && adaptive) out << "\tthick_rasters\tthick_length";
    out << '\n';
    for (const Layer& layer : solid.layers) {
        int open = 0;
        for (const Contour& c : layer.contours)
            open += c.isOpen ? 1 : 0;
        out << layer.layerNumber << '\t' << fourDecimals(layer.z);
        if (adaptive) out << '\t' << fourDecimals(layer.params.layerThickness());
        out << '\t' << layer.contours.count() << '\t' << open << '\t'
            << fourDecimals(enclosedArea(layer));
        if (filled)
            out << '\t' << layer.contourPasses.count() << '\t' << layer.rasterPaths.count() << '\t'
                << fourDecimals(pathLength(layer.rasterPaths));
        if (filled && adaptive)
            out << '\t' << layer.crossRasterPaths.count() << '\t'
                << fourDecimals(pathLength(layer.crossRasterPaths));
        out << '\n';
    }
}

} // namespace

int runLayers(const PlanOptions& options, Console& console) {
    PlanSettings settings;
    if (auto problem = checkPlanOptions(options, settings)) {
        console.err << texts::verbLine("layers") << *problem << "\n";
        return EXIT_USAGE;
    }
    // Without --fill the table shows the slicing alone, its messages as the verb's own
    // lines; with it the job is planned whole, and its messages read as the export's do.
    const PlanStage stage = options.fill ? PlanStage::Filled : PlanStage::Sliced;
    StderrReporter reporter(console.err);
    CliUserInterface ui(console, stderrIsTerminal(), options.fill ? "" : texts::verbLine("layers"));
    std::unique_ptr<ProcessController> controller =
        options.fill ? std::make_unique<ProcessController>(ui)
                     : std::make_unique<ProcessController>(ui, reporter);
    if (const int status = planJob(*controller, options, settings, console, "layers", stage);
        status != EXIT_OK)
        return status;
    // A solid without layers stops at the support step and still has its (empty) table.
    if (options.fill) (void)controller->planAllLayers();
    const Solid& solid = *std::as_const(*controller).solid();
    printTable(solid, options.fill ? Columns::SlicesAndFill : Columns::Slices,
               settings.adaptive ? Heights::Adaptive : Heights::Uniform, console.out);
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
