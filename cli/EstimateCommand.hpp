#pragma once

#include "cli/CliApp.hpp"
#include "cli/PlanOptions.hpp"

#include <optional>
#include <string>

namespace vek::cli {

struct EstimateOptions {
    PlanOptions plan;
    std::optional<std::string> machineOptions; // a machine options file to use instead
};

// vek-cli estimate MODEL.stl: plans the FDM job as the menus would and prints the
// estimated build time as "h:mm:ss" and in seconds. The machine constants are those kept
// in the user's configuration folder when there are any, else the "FDM 2000" defaults;
// --machine-options FILE uses that file's instead. 0 when estimated, 1 with a message
// when not, 2 on a bad option.
int runEstimate(const EstimateOptions& options, Console& console);

void addEstimateCommand(CliApp& app);

} // namespace vek::cli
