#pragma once

#include "cli/CliApp.hpp"

#include <string>

namespace vek::cli {

struct ProcessOptions {
    std::string model;
    std::string file;
    std::string process = "fdm"; // the kind in force when the file names none
};

// vek-cli process MODEL.stl FILE.vek: applies the process file to the model as "Abrir
// Arquivo VEK" does and prints what it applied: the kind, the shrinkage and rotation, the
// number of stored layer records and one row per layer of the stack (z, thickness, layer
// angle, whether the record came from the file). 0 when applied, 1 with the reason when the
// file or the model is refused, 2 on a bad option.
int runProcess(const ProcessOptions& options, Console& console);

void addProcessCommand(CliApp& app);

} // namespace vek::cli
