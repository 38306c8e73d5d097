#pragma once

#include "app/ProcessController.hpp"
#include "cli/PlanOptions.hpp"

#include <string>

namespace vek::cli {

// Plans a job as the menus would: the kind, "Abrir...", the options on the new solid,
// "Compl&eto". False, after the controller has said why, when the model cannot be opened
// or the process does not reach the filled state.
bool planJob(ProcessController& controller, const std::string& model, const PlanSettings& settings);

} // namespace vek::cli
