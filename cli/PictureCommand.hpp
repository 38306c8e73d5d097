#pragma once

#include "cli/CliApp.hpp"
#include "cli/PlanOptions.hpp"

#include <string>

namespace vek::cli {

struct PictureOptions {
    PlanOptions plan;
    std::string layer;  // 1, 2, … from the bottom; -1, -2, … the support layers from the top
    std::string output; // the SVG file
    std::string width = "1000";
    std::string height = "800";
    bool travel = false; // draw the travel lines between the paths
    bool points = false; // draw the vertex markers and sequence numbers
};

// Largest side of a picture, pixels: far beyond any screen, small enough to write quickly.
inline constexpr int MAX_PICTURE_SIDE = 20000;
// Smallest side: room for the axes and the fitting margins.
inline constexpr int MIN_PICTURE_SIDE = 120;

// vek-cli picture MODEL.stl --layer N -o layer.svg: plans the job as the menus would, moves
// to layer N with the layer keys (so every layer on the way is filled and ordered as in the
// window) and writes the window's picture of it, fitted to a picture of --width × --height
// pixels, as SVG. 0 when written, 1 with a message when not, 2 on a bad option or a layer
// the part does not have.
int runPicture(const PictureOptions& options, Console& console);

void addPictureCommand(CliApp& app);

} // namespace vek::cli
