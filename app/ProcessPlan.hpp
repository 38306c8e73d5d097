#pragma once

#include "base/LayerParams.hpp"
#include "base/ProcessStatus.hpp"

#include <optional>
#include <vector>

namespace vek {

// The process-parameter side of a job, without geometry: what a process file holds and
// what the shrinkage change keeps. Applying it prepares the open solid again with its
// shrinkage and rotation and slices it with one record per layer.
struct ProcessPlan {
    // Absent: the kind stays as it is (a Fab@Home or KAVON file names no type).
    std::optional<ProcessKind> kind;
    float shrink[3] = {1.007f, 1.007f, 1.0f}; // X, Y, Z; finite and positive
    float rotation[3] = {0, 0, 0};            // degrees about X, Y, Z; finite
    // One record per part layer, bottom first; layers above the last record get the kind's
    // new-layer records.
    std::vector<LayerParams> layers;
    // The solid's default record afterwards; absent: it stays as it is.
    std::optional<LayerParams> solidParams;
};

} // namespace vek
