#include "cli/PlannedJob.hpp"

#include "model/Messages.hpp"

namespace vek::cli {

namespace {

// "Compl&eto" with "Fatiamento Adaptativo" as its slice step.
void completeAdaptive(ProcessController& controller) {
    controller.adaptiveSlice();
    if (controller.status().state != ProcessState::Sliced) return;
    controller.support();
    if (controller.status().state != ProcessState::Supported) return;
    controller.fill();
}

} // namespace

int planJob(ProcessController& controller, const PlanOptions& options, const PlanSettings& settings,
            Console& console, std::string_view verb) {
    controller.selectKind(settings.kind);
    if (!controller.openStlFile(options.model)) return EXIT_FAILED;
    Solid& solid = *controller.solid();
    if (auto problem = checkAgainstPart(options, settings, solid)) {
        console.err << "vek-cli " << verb << ": " << problem->text << "\n";
        return problem->status;
    }
    applyPlanSettings(settings, solid);
    if (settings.adaptive && !settings.eair)
        completeAdaptive(controller);
    else
        controller.complete();
    if (controller.status().state < ProcessState::Sliced) return refusedSliceStatus(settings);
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
    console.err << "vek-cli " << verb << ": " << m.caption << ": " << m.text << "\n";
}

} // namespace vek::cli
