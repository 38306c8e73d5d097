#pragma once

#include "base/Solid.hpp"

#include <vector>

namespace vek {

// Placement and shrinkage of the solid's facets. Lengths in mm.

// The start values of a running bounding box: minimum 1e8, maximum -1e8 on every axis. A
// box that still holds them has seen no vertex.
BoundingBox emptyBoundingBox();

// Moves the working facets by (-dx, -dy, -dz), makes sure their minimum corner is exactly
// (0, 0, 0) (one further pass by the box's own minimum when it is not) and stores their
// bounding box in the solid. Normals and the reference facets are not touched. A solid
// without facets gets the start values of the box and no further pass.
void placeAtOrigin(Solid& solid, float dx, float dy, float dz);
// The same placement of a list of facets; returns their box.
BoundingBox placeFacets(std::vector<Facet>& facets, float dx, float dy, float dz);

// apply = true scales both facet lists (vertices and normals) by the shrinkage
// coefficients about the origin; false divides the scaling out again. Nothing happens when
// shrinkApplied already equals apply. Coefficients that are not finite and positive would
// destroy the geometry: then nothing changes and the result is false.
[[nodiscard]] bool applyShrinkage(Solid& solid, bool apply);

} // namespace vek
