#pragma once

#include "cli/CliApp.hpp"
#include "cli/PlanOptions.hpp"

#include <string>

namespace vek::cli {

struct DeveloperExportOptions {
    PlanOptions plan;
    std::string output;
};

// vek-cli vct MODEL.stl -o OUT.vct and vek-cli valda MODEL.stl -o OUT.txt: plan the whole
// job as the menus would, then write the developer's point list ("Teste 1") or the VALDA
// study file. 0 when written, 1 with a message when not, 2 on a bad option.
int runVct(const DeveloperExportOptions& options, Console& console);
int runValda(const DeveloperExportOptions& options, Console& console);

void addVctCommand(CliApp& app);
void addValdaCommand(CliApp& app);

} // namespace vek::cli
