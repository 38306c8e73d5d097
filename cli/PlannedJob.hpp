#pragma once

#include "app/ProcessController.hpp"
#include "cli/CliApp.hpp"
#include "cli/PlanOptions.hpp"

#include <string_view>

namespace vek::cli {

// Plans a job as the menus would: the kind, "Abrir...", the options on the new solid
// (checked against the part first), "Compl&eto". EXIT_OK when the process was sliced:
// filled, or stopped before support because the part has no layers. Otherwise the exit
// status, after the controller or the check has said why (on `console.err`, prefixed
// with "vek-cli <verb>: " for the check).
int planJob(ProcessController& controller, const PlanOptions& options, const PlanSettings& settings,
            Console& console, std::string_view verb);

// Said once at the end of a run: how many layers have open contours. Nothing when none.
void noteOpenContours(const Solid& solid, Console& console, std::string_view verb);

} // namespace vek::cli
