/*
 * Runs the picture verb from option text to SVG file. The layer and size texts are checked before
 * any planning, then the job is planned to the filled stage, the view is stepped to the asked
 * layer, and that layer is painted into an SVG document. Each stage returns its own exit status on
 * failure, so the output file is opened only once the layer is known to exist. Messages go to the
 * error stream and the final confirmation to standard output.
 */
#include "cli/PictureCommand.hpp"

#include "cli/CliMessages.hpp"
#include "cli/CliUserInterface.hpp"
#include "cli/OutputOption.hpp"
#include "cli/PlannedJob.hpp"
#include "output/LayerPicture.hpp"
#include "output/OutputFile.hpp"
#include "output/SvgPainter.hpp"

#include <charconv>
#include <optional>
#include <tuple>

namespace vek::cli {

namespace {

// Accepts only text that is a number to its last character: "12" and "-1" pass, while "", "12px",
// "1.5", "+3" and values beyond int give nothing.
std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

struct PictureSettings {
    int layer = 0;
    int width = 0;
    int height = 0;
};

// The layer is refused at 0 because numbering runs 1, 2, … upwards and -1, -2, … downwards.
// Whether the part has that layer is known only after planning.
std::optional<std::string> checkPictureOptions(const PictureOptions& o, PictureSettings& out) {
    const auto layer = wholeNumber(o.layer);
    if (!layer || *layer == 0) return texts::notALayerNumber(o.layer);
    out.layer = *layer;
    // The tuples hold pointers, so one loop body reads each text and stores into the matching
    // field of `out`.
    for (auto [name, text, value] : {std::tuple{"--width", &o.width, &out.width},
                                     std::tuple{"--height", &o.height, &out.height}}) {
        const auto side = wholeNumber(*text);
        if (!side || *side < MIN_PICTURE_SIDE || *side > MAX_PICTURE_SIDE)
            return texts::notAPictureSide(name, *text, MIN_PICTURE_SIDE, MAX_PICTURE_SIDE);
        *value = *side;
    }
    return outputOptionProblem(o.output, o.output, o.plan.model);
}

// Moves the view to the layer numbered `number` as the layer keys would: up from the first
// part layer, or down through the support layers. False when the part has no such layer.
bool reachLayer(ProcessController& controller, int number) {
    controller.showFirstLayer();
    // The walk starts on layer 1, so 3 takes two steps up, while -1 takes one step down and -2
    // takes two.
    const int steps = number > 0 ? number - 1 : -number;
    for (int i = 0; i < steps; ++i) {
        const Layer* before = controller.currentLayer();
        if (number > 0)
            controller.showLayerAbove();
        else
            controller.showLayerBelow();
        // An unmoved view means the stack has ended; stopping here keeps a huge number from
        // looping on.
        if (controller.currentLayer() == before) return false;
    }
    const Layer* layer = controller.currentLayer();
    // With number 1 the loop never runs, so this test alone catches a part without layers.
    return layer != nullptr && layer->layerNumber == number;
}

} // namespace

int runPicture(const PictureOptions& options, Console& console) {
    PlanSettings settings;
    PictureSettings picture;
    std::optional<std::string> problem = checkPlanOptions(options.plan, settings);
    if (!problem) problem = checkPictureOptions(options, picture);
    if (problem) {
        console.err << texts::verbLine("picture") << *problem << "\n";
        return EXIT_USAGE;
    }
    CliUserInterface ui(console, stderrIsTerminal());
    ProcessController controller(ui);
    if (const int status =
            planJob(controller, options.plan, settings, console, "picture", PlanStage::Filled);
        status != EXIT_OK)
        return status;
    // Safe to dereference only after planJob returned EXIT_OK, which requires that the model was
    // opened.
    const Solid& solid = *controller.solid();
    if (!reachLayer(controller, picture.layer)) {
        console.err << texts::verbLine("picture")
                    << texts::noSuchLayer(picture.layer, solid.layers.count(),
                                          solid.supportLayers.count())
                    << "\n";
        return EXIT_USAGE;
    }
    // A copy, so the drawing switches affect this picture and leave the controller's own status
    // alone.
    ProcessStatus status = controller.status();
    status.drawTrajectory = options.travel;
    status.drawPoints = options.points;
    ViewFrame frame;
    // The frame, the painter and the drawing call must get the same width and height, or the
    // fitted layer would not match the canvas.
    frame.fitTo(solid.box.maxX, solid.box.maxY, picture.width, picture.height);
    SvgPainter painter(picture.width, picture.height);
    drawLayerPicture(painter, picture.width, picture.height, controller.currentLayer(), status,
                     frame);
    OutputFile file(options.output);
    file.write(painter.document());
    // Write errors surface here, so success is reported only after finish.
    if (const WriteResult result = file.finish(); !result) {
        console.err << texts::verbLine("picture") << result.detail << "\n";
        return EXIT_FAILED;
    }
    noteOpenContours(solid, console, "picture");
    console.out << texts::wrote(options.output) << "\n";
    return EXIT_OK;
}

void addPictureCommand(CliApp& app) {
    app.addVerb<PictureOptions>(
        "picture", "plan the job and draw one layer as the window shows it, as an SVG file",
        [](CLI::App& sub, PictureOptions& o) {
            declareSliceOptions(sub, o.plan);
            declareFillOptions(sub, o.plan);
            declareMethodOptions(sub, o.plan);
            sub.add_option("--layer", o.layer,
                           "the layer to draw: 1 is the bottom part layer, -1 the top support "
                           "layer")
                ->required();
            sub.add_option("-o,--output", o.output, "the SVG file to write")->required();
            sub.add_option("--width", o.width, "picture width in pixels (default 1000)");
            sub.add_option("--height", o.height, "picture height in pixels (default 800)");
            sub.add_flag("--travel", o.travel, "draw the travel lines between the paths");
            sub.add_flag("--points", o.points, "mark the vertices and number the paths");
        },
        runPicture);
}

} // namespace vek::cli
