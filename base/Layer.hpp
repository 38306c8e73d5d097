#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "base/LayerParams.hpp"
#include "base/Path.hpp"

#include <cstdint>

namespace vek {

// One slice of the solid: its parameters, its slice contours and everything the fill
// and support steps build on it. A layer owns its lists and, through them, their records.
class Layer {
  public:
    LayerParams params;
    CursorList<Contour> contours;         // slice contours
    CursorList<Contour> contourPasses;    // deposition contours (offsetting)
    CursorList<Contour> rasterBoundaries; // boundary of the raster region
    CursorList<Contour> supportContours;  // outline of the support
    CursorList<Vertex> cutPoints;         // raw cut segment ends; emptied by chaining
    CursorList<Path> rasterPaths;
    CursorList<Path> supportPaths;
    CursorList<Path> crossRasterPaths; // the second raster, at the crossed angle
    float rasterLengthA = 0;           // mm
    float rasterLengthB = 0;           // mm
    float travelLength = 0;            // mm
    float z = 0;                       // height of the cutting plane (the layer's top), mm
    std::int32_t layerNumber = 0;      // 1, 2, … from the bottom; -1 … -5 for support
    bool filled = false;

    Layer() = default;
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // A new layer with copies of every list, the parameters, z, number and flags.
    Layer* deepCopy() const;
    // Destroys what the fill made: contour passes, raster region and raster paths.
    void clearFill();
    // Destroys every contour and path of the layer, keeping its parameters, height, number,
    // lengths and flags: for a layer written out that nothing reads again.
    void releaseGeometry();
};

// New contour records copying every contour of `from`, appended to `to` in order.
void appendCopies(const CursorList<Contour>& from, CursorList<Contour>& to);
void appendCopies(const CursorList<Path>& from, CursorList<Path>& to);

} // namespace vek
