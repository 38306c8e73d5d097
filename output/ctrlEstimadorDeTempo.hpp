#pragma once

#include "base/Layer.hpp"
#include "base/MachineOptions.hpp"
#include "base/Solid.hpp"

#include <string>

namespace vek {

// The build-time model of the FDM modeler. Lengths in mm, speeds in mm/s, times in s.
//
// Every layer, support layers first (list order) and then part layers, adds: its contour
// perimeters over a contour speed chosen by the contour width class, its raster lengths
// (rasterLengthB over the road speed, rasterLengthA over the join speed, both chosen by
// the raster width class and the raster angle class), its travel between consecutive
// paths over the idle speed, and one table time. The job adds the purge, the final task,
// one cleaning per two layers (rounded up) and the material-change term: one
// materialChangeTime for the job plus one for every layer that holds both support
// contours and raster paths.
//
// The classes run from layer to layer: a layer whose angle or width falls in no class
// keeps the class of the layer before. Before the first classified layer the angle class
// is 1 (0–5°) and both width classes are 2 (0.508 mm roads).

// The three angle bands' own classes, and "no band".
inline constexpr int NO_CLASS = 0;
// Class 1..4 of a raster angle (radians, rounded to 4 decimals first), NO_CLASS outside
// the four bands (about 0–5°, 40–50°, 130–140°, 85–95°).
int angleClass(float layerAngle);
// Class 1..3 of a road width. Support layers: up to 0.308, up to 0.508, larger. Part
// layers: exactly 0.308, 0.508 or 0.708 (single precision), else NO_CLASS.
int supportWidthClass(float width);
int partWidthClass(float width);

// Contour speed of width class l, and road and join speeds of raster width class h and
// angle class g (mm/s).
float contourSpeed(int l);
float rasterRoadSpeed(int h, int g);
float rasterJoinSpeed(int h, int g);

// Travel of a layer (mm): from the end of the path numbered i to the start of the one
// numbered i + 1, over the sequence numbers 1 … count − 1. Support layers go over their
// support paths (tail to head), part layers over contour passes (which start and end at
// their start) and raster paths (head to tail). A missing number adds nothing.
float supportTravelLength(const Layer& layer);
float partTravelLength(const Layer& layer);

// The terms of one estimate (s), and the number of layers seen.
struct BuildTimeTerms {
    int layers = 0;
    float contours = 0;    // Tc
    float rasterRoads = 0; // Tb
    float rasterJoins = 0; // Ta
    float travel = 0;      // Tt
    float materialChange = 0;
    float cleaning = 0;
    float total = 0;
};

class BuildTimeEstimator {
  public:
    BuildTimeEstimator(Solid& solid, const MachineOptions& machine)
        : solid_(solid), machine_(machine) {}

    // The build time (s); stores every layer's travel length in its travelLength.
    float estimateBuildTime();
    const BuildTimeTerms& terms() const { return terms_; }

  private:
    void addLayer(Layer& layer, bool support);

    Solid& solid_;
    const MachineOptions& machine_;
    BuildTimeTerms terms_;
    int g_ = 1, l_ = 2, h_ = 2;
};

// "h:mm:ss" of a time in s (whole seconds, toward zero; hours without padding):
// 3725.4 → "1:02:05". A time that is not a finite non-negative number gives "-:--:--".
std::string buildTimeText(float seconds);

} // namespace vek
