#pragma once

#include "app/ProcessController.hpp"
#include "cli/CliApp.hpp"
#include "cli/PlanOptions.hpp"

#include <string_view>

namespace vek::cli {

// How far a verb takes the job.
enum class PlanStage { Sliced, Filled };

// Plans a job as a person would through the menus and dialogs: the kind, "Abrir...", the
// options (checked against the part first) through the parameter operations, then
// "Fatiamento" and, for a filled job, "Suporte" and "Preenchimento". EXIT_OK when the part
// was sliced: filled, or stopped before support because the part has no layers. Otherwise
// the exit status, after the controller or the check has said why (on `console.err`,
// prefixed with "vek-cli <verb>: " for the check).
int planJob(ProcessController& controller, const PlanOptions& options, const PlanSettings& settings,
            Console& console, std::string_view verb, PlanStage stage);

// Said once at the end of a run: how many layers have open contours. Nothing when none.
void noteOpenContours(const Solid& solid, Console& console, std::string_view verb);
// The same note for a count taken before the layers were let go.
int layersWithOpenContours(const Solid& solid);
void noteOpenContours(int layers, Console& console, std::string_view verb);

} // namespace vek::cli
