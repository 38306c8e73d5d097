#pragma once

#include <filesystem>

namespace vek::bench {

// Binary STL files of generated parts, written once into the temporary folder and removed
// at exit. Every facet has its unit normal.

// An upright cylinder of radius 20 mm and height 40 mm (157 layers at 0.254 mm) whose round
// is divided into facets / 4 sides: each layer is one loop of facets / 4 vertices.
const std::filesystem::path& cylinderFile(int facets);
// A 40 mm cube with a 20 mm cubic cavity in its middle, every face a grid of squares:
// 998 784 facets, two loops per layer through the cavity.
const std::filesystem::path& millionFacetBoxWithCavity();

} // namespace vek::bench
