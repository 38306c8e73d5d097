#include "cli/LayersCommand.hpp"

#include "geometry/ContourOps.hpp"
#include "model/KindDefaults.hpp"
#include "model/Messages.hpp"
#include "model/Reporter.hpp"
#include "model/Slicer.hpp"
#include "model/Solid.hpp"
#include "model/StlReader.hpp"
#include "model/ctrlSolido.hpp"

#include <charconv>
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

void printTable(const Solid& solid, std::ostream& out) {
    out << "layer\tz\tcontours\topen\tarea\n";
    for (const Layer& layer : solid.layers) {
        int open = 0;
        for (const Contour& c : layer.contours)
            open += c.isOpen ? 1 : 0;
        out << layer.layerNumber << '\t' << fourDecimals(layer.z) << '\t' << layer.contours.count()
            << '\t' << open << '\t' << fourDecimals(enclosedArea(layer)) << '\n';
    }
}

} // namespace

int runLayers(const PlanOptions& options, Console& console) {
    PlanSettings settings;
    if (auto problem = checkPlanOptions(options, settings)) {
        console.err << "vek-cli layers: " << *problem << "\n";
        return EXIT_USAGE;
    }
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
    applyKindDefaults(solid.params, settings.kind, ParamsOwner::Solid);
    if (settings.thickness) solid.params.setLayerThickness(*settings.thickness);
    if (settings.shrink[0]) {
        solid.shrinkX = *settings.shrink[0];
        solid.shrinkY = *settings.shrink[1];
        solid.shrinkZ = *settings.shrink[2];
    }
    applyShrinkage(solid, true);
    placeAtOrigin(solid, 0, 0, 0);

    StderrReporter reporter(console.err);
    const SliceOutcome outcome = Slicer(settings.kind, reporter).sliceUniform(solid);
    // A thickness the part cannot be sliced with: the option is wrong when it was given.
    if (outcome == SliceOutcome::Refused) return settings.thickness ? EXIT_USAGE : EXIT_FAILED;
    if (outcome == SliceOutcome::TooLarge)
        console.err << "vek-cli layers: " << messages::tooLarge().text << "\n";
    printTable(solid, console.out);
    return EXIT_OK;
}

void addLayersCommand(CliApp& app) {
    app.addVerb<PlanOptions>(
        "layers", "slice an STL model and print one row per layer (z, contours, open, area)",
        [](CLI::App& sub, PlanOptions& o) { declareSliceOptions(sub, o); }, runLayers);
}

} // namespace vek::cli
