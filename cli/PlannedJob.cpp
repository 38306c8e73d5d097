#include "cli/PlannedJob.hpp"

#include "app/EairDialog.hpp"
#include "base/Messages.hpp"
#include "cli/CliMessages.hpp"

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

int planJob(ProcessController& controller, const PlanOptions& options, const PlanSettings& settings,
            Console& console, std::string_view verb, PlanStage stage) {
    controller.selectKind(settings.kind);
    if (!controller.openStlFile(options.model).isDone()) return EXIT_FAILED;
    if (auto problem = checkAgainstPart(options, settings, *controller.solid())) {
        console.err << texts::verbLine(verb) << problem->text << "\n";
        return problem->status;
    }
    setOptions(controller, settings);
    if (!sliceStep(controller, settings).isDone()) return refusedSliceStatus(settings);
    if (stage == PlanStage::Sliced) return EXIT_OK;
    // A part without layers stops at the support step: nothing to fill, and the verb still
    // reports on it.
    if (controller.support().isDone()) (void)controller.fill();
    return EXIT_OK;
}

void noteOpenContours(const Solid& solid, Console& console, std::string_view verb) {
    int layers = 0;
    for (const Layer& layer : solid.layers) {
        bool open = false;
        for (const Contour& c : layer.contours)
            open = open || c.isOpen;
        layers += open ? 1 : 0;
    }
    if (layers == 0) return;
    const Message m = messages::layersWithOpenContours(layers);
    console.err << texts::verbLine(verb) << m.caption << ": " << m.text << "\n";
}

} // namespace vek::cli
