#pragma once

#include "base/Layer.hpp"
#include "base/Vertex.hpp"

namespace vek {

// Deposition order of one layer: a greedy nearest-neighbour tour from the running tool
// position over the contour passes and raster paths. The tour writes sequence numbers
// (1, 2, … without gaps), turns the start vertex of every contour to where the tool enters
// it and reverses the rasters whose tail is nearer. Distances are planar (z ignored), in
// single precision; ties go to the earlier record in list order, and in `Full` mode a
// contour and a raster at the same distance go to the raster.
//
// Degenerate layers: a layer with neither contours nor rasters is left untouched and the
// start point comes back unchanged. The tour ends as soon as no contour and no eligible
// raster is left to choose from; whatever is left then keeps sequence number 0 (the
// rasters of a layer without contours, records without a usable vertex). The end point
// is returned as a plain point (x, y, z, no links).

enum class TourMode {
    Full,    // at every step the nearest contour or eligible raster
    Partial, // every contour first, then every raster
};

// Classifies the contour passes (counter-clockwise: island boundary, else hole), sorts them
// by area, smallest first, and gives every hole and raster the island index of the
// smallest boundary that contains its first point. Returns the number of boundaries.
int groupIslands(Layer& layer);

// Island grouping, then the tour of the mode; returns the point where the tool ends.
Vertex orderLayerFull(Layer& layer, Vertex start);
Vertex orderLayerPartial(Layer& layer, Vertex start);
Vertex orderLayer(Layer& layer, Vertex start, TourMode mode);
// The tour alone, on a layer grouped already.
Vertex orderGroupedLayer(Layer& layer, Vertex start, TourMode mode);

// Contours 1, 2, … in list order, then the rasters; nothing else changes.
void numberLayerInListOrder(Layer& layer);

// Nearest-neighbour tour over the support paths, reversing those whose tail is nearer.
// An empty list is left untouched and the start point comes back unchanged.
Vertex orderSupportPaths(Layer& layer, Vertex start);
void numberSupportPathsInListOrder(Layer& layer);

} // namespace vek
