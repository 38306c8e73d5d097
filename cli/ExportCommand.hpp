#pragma once

#include "cli/CliApp.hpp"
#include "cli/PlanOptions.hpp"

#include <string>

namespace vek::cli {

struct ExportOptions {
    PlanOptions plan;
    std::string output; // the machine file; the kind's extension is added when it has none
};

// vek-cli export MODEL.stl -o OUT: plans the whole job as the menus would (open,
// complete, export with its layer pre-pass) and writes the machine file of the kind.
// 0 when written, 1 with a message when not, 2 on a bad option.
int runExport(const ExportOptions& options, Console& console);

void addExportCommand(CliApp& app);

} // namespace vek::cli
