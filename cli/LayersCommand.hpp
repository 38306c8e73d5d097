#pragma once

#include "cli/CliApp.hpp"
#include "cli/PlanOptions.hpp"

namespace vek::cli {

// vek-cli layers MODEL.stl [--process KIND] [--thickness T] [--shrink X,Y,Z]: loads the
// model, applies the shrinkage coefficients and places it as the slice command does, slices
// it with the kind's default parameters (and the given thickness) and prints one
// tab-separated row per layer: number, z, contours, open contours and enclosed area
// (mm, mm², four decimals). With --adaptive or --eair the heights are planned adaptively and
// each row also shows the layer's own thickness after z; filled, the thick raster's paths
// and length (thick_rasters, thick_length) close the row. The slicer's messages go to
// stderr and leave the status at 0.
// Bad options give 2, an unreadable model 1.
int runLayers(const PlanOptions& options, Console& console);

void addLayersCommand(CliApp& app);

} // namespace vek::cli
