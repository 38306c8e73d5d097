#pragma once

#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "base/LayerParams.hpp"
#include "base/Vertex.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace vek {

// The loaded model and everything the process builds from it. The solid owns all its
// lists.
class Solid {
  public:
    std::string path;  // full path of the STL (or process) file
    std::string title; // file name without folder
    // Facets are held by value, in file order: the working list is placed, scaled and rotated;
    // the reference list runs parallel to it (same size and order) and keeps the placement
    // of the load, scaled like the working one, so that rotation can start from it.
    std::vector<Facet> facets;
    CursorList<Layer> layers;        // part layers, bottom first
    CursorList<Layer> supportLayers; // support layers, top first
    std::vector<Facet> originalFacets;
    LayerParams params; // the parameters new layers copy
    BoundingBox box;    // of the working facets, mm
    float shrinkX = 1.007f, shrinkY = 1.007f, shrinkZ = 1.0f;
    float rotation[3] = {0, 0, 0};         // degrees about X, Y, Z
    float previousRotation[3] = {0, 0, 0}; // degrees
    bool undoRotationAvailable = false;
    bool shrinkApplied = false;
    bool doubleSupport = false;
    std::int32_t optimisationMode = 0; // 1 full, 2 partial, anything else none
    bool eairEnabled = false;

    Solid() = default;
    Solid(const Solid&) = delete;
    Solid& operator=(const Solid&) = delete;
};

} // namespace vek
