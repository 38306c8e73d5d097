#pragma once

#include "base/Layer.hpp"
#include "base/Vertex.hpp"
#include "output/ctrlOtimiza.hpp"

namespace vek::reference {

// The ordering as a direct walk over the records, without bounds, counters or screens:
// every step measures every unordered contour vertex by vertex and every raster, and
// re-checks every island index against every contour and raster. It gives exactly what
// the functions of ctrlOtimiza give and is kept to check them against (tests, benchmark);
// its cost grows with the cube of the number of paths.

int groupIslands(Layer& layer);
// The tour alone, on a layer already grouped.
Vertex tour(Layer& layer, Vertex start, TourMode mode);
Vertex orderLayer(Layer& layer, Vertex start, TourMode mode);

} // namespace vek::reference
