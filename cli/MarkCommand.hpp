#pragma once

#include "cli/CliApp.hpp"
#include "cli/PlanOptions.hpp"

#include <string>

namespace vek::cli {

struct MarkOptions {
    PlanOptions plan;   // the process is always SLS WinMark
    std::string folder; // where the marking files go; made when missing
};

// vek-cli mark MODEL.stl -o FOLDER: plans an SLS WinMark job as the menus would (open,
// slice, fill) and saves every slice, bottom first, as the marking dialog's "Salvar Todas
// as Fatias" does: "<title> <n>.mkh" in FOLDER. 0 when every file was written, 1 with a
// message when not, 2 on a bad option.
int runMark(const MarkOptions& options, Console& console);

void addMarkCommand(CliApp& app);

} // namespace vek::cli
