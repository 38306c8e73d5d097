#pragma once

#include "cli/CliApp.hpp"
#include "cli/PlanOptions.hpp"

#include <string>

namespace vek::cli {

struct StlOptions {
    PlanOptions plan;
    std::string output; // ".stl" is added when the name has no extension
    bool ascii = false;
};

// vek-cli stl MODEL.stl -o OUT.stl [--ascii]: opens and slices the model as the menus
// would (so the shrinkage is applied, and taken out again by the writer) and saves the
// solid as STL, binary unless --ascii. 0 when written, 1 with a message when not, 2 on a
// bad option.
int runStl(const StlOptions& options, Console& console);

void addStlCommand(CliApp& app);

} // namespace vek::cli
