#include "cli/PlannedJob.hpp"

#include "app/EairDialog.hpp"
#include "base/Messages.hpp"
#include "cli/CliMessages.hpp"
#include "cli/OutputOption.hpp"

#include <utility>

namespace vek::cli {

namespace {

// The options through the operations of the parameter dialogs, on the freshly opened solid.
void setOptions(ProcessController& controller, const PlanSettings& settings) {
    // A solid is open, so none of these has nothing to do, and none refuses before slicing.
    (void)controller.setProcessParameters(processParameters(settings));
    if (settings.shrink[0])
        (void)controller.setShrinkage(
            {*settings.shrink[0], *settings.shrink[1], *settings.shrink[2]});
    (void)controller.setOptimisationMode(settings.optimisation);
    if (settings.eair) {
        EairDialog eair = EairDialog::fromSolid(*std::as_const(controller).solid());
        eair.setApply(true);
        eair.setThickRegionContour(settings.eairContour);
        eair.setRotateThickRaster(settings.eairRotate);
        (void)controller.setEairOptions(eair);
    }
}

// "Fatiamento Adaptativo" stands for the slice step when adaptive heights are asked for
// without the pair fill; with it, the slice command plans adaptively by itself.
Outcome sliceStep(ProcessController& controller, const PlanSettings& settings) {
    return settings.adaptive && !settings.eair ? controller.adaptiveSlice() : controller.slice();
}

} // namespace

namespace {

// The layers as the options ask: the process file's stack, or the slice command's after the
// rotate step.
int makeLayers(ProcessController& controller, const PlanSettings& settings) {
    if (settings.rotate && !controller.rotate(*settings.rotate).isDone()) return EXIT_FAILED;
    if (!settings.processFile.empty())
        return controller.readProcessFile(settings.processFile).isDone() ? EXIT_OK : EXIT_FAILED;
    return sliceStep(controller, settings).isDone() ? EXIT_OK : refusedSliceStatus(settings);
}

int saveProcess(ProcessController& controller, const PlanSettings& settings) {
    if (settings.saveProcess.empty()) return EXIT_OK;
    return controller.writeProcessFile(settings.saveProcess).isDone() ? EXIT_OK : EXIT_FAILED;
}

} // namespace

int planJob(ProcessController& controller, const PlanOptions& options, const PlanSettings& settings,
            Console& console, std::string_view verb, PlanStage stage) {
    if (!settings.saveProcess.empty())
        if (auto problem =
                outputOptionProblem(*options.saveProcess, settings.saveProcess, options.model)) {
            console.err << texts::verbLine(verb) << "--save-process: " << *problem << "\n";
            return EXIT_USAGE;
        }
    controller.selectKind(settings.kind);
    if (!controller.openStlFile(options.model).isDone()) return EXIT_FAILED;
    if (auto problem = checkAgainstPart(options, settings, *controller.solid())) {
        console.err << texts::verbLine(verb) << problem->text << "\n";
        return problem->status;
    }
    setOptions(controller, settings);
    if (const int status = makeLayers(controller, settings); status != EXIT_OK) return status;
    // A part without layers stops at the support step: nothing to fill, and the verb still
    // reports on it.
    if (stage == PlanStage::Filled && controller.support().isDone()) (void)controller.fill();
    return saveProcess(controller, settings);
}

int layersWithOpenContours(const Solid& solid) {
    int layers = 0;
    for (const Layer& layer : solid.layers) {
        bool open = false;
        for (const Contour& c : layer.contours)
            open = open || c.isOpen;
        layers += open ? 1 : 0;
    }
    return layers;
}

void noteOpenContours(int layers, Console& console, std::string_view verb) {
    if (layers == 0) return;
    const Message m = messages::layersWithOpenContours(layers);
    console.err << texts::verbLine(verb) << m.caption << ": " << m.text << "\n";
}

void noteOpenContours(const Solid& solid, Console& console, std::string_view verb) {
    noteOpenContours(layersWithOpenContours(solid), console, verb);
}

} // namespace vek::cli
