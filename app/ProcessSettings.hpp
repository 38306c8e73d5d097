#pragma once

#include <cstdint>
#include <optional>

namespace vek {

// How the paths of each layer are ordered into one tour (the solid's optimisation mode).
enum class OptimisationMode : std::int32_t { None = 0, Full = 1, Partial = 2 };

// What a parameter dialog changes in the open solid's default parameter record (the record
// every new layer copies) and the solid's raft choice. An absent value keeps what the solid
// holds.
struct ProcessParameters {
    std::optional<float> layerThickness{}; // mm
    std::optional<float> contourWidth{};   // mm
    std::optional<float> rasterWidth{};    // mm
    std::optional<float> rasterGap{};      // mm, added between raster roads
    std::optional<float> baseAngle{};      // radians, raster angle of the first layer
    std::optional<bool> makeContour{};
    std::optional<bool> doubleSupport{}; // a denser raft (FDM)
};

// Shrinkage coefficients of the material along X, Y and Z.
struct Shrinkage {
    float x = 1.007f;
    float y = 1.007f;
    float z = 1.0f;
};

} // namespace vek
