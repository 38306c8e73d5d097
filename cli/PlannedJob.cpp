#include "cli/PlannedJob.hpp"

namespace vek::cli {

bool planJob(ProcessController& controller, const std::string& model,
             const PlanSettings& settings) {
    controller.selectKind(settings.kind);
    if (!controller.openStlFile(model)) return false;
    applyPlanSettings(settings, *controller.solid());
    controller.complete();
    return controller.status().state == ProcessState::Filled;
}

} // namespace vek::cli
