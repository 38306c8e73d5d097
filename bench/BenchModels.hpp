#pragma once

#include "base/Contour.hpp"
#include "base/Solid.hpp"

#include <functional>
#include <string>

namespace vek::bench {

// Links vertices one after another into an open chain from first to last; ring() closes
// it into a new contour entered at first (it must hold a vertex).
struct ChainBuilder {
    Vertex* first = nullptr;
    Vertex* last = nullptr;

    void add(Vertex* v);
    Contour* ring();
};

// A ring of n vertices round (cx, cy) at height z, counter-clockwise or clockwise: vertex i
// at the angle ±6.2831855 · i / n (single precision).
Contour* regularPolygon(float cx, float cy, float r, int n, bool counterClockwise, float z = 0);

// A real model of the models folder, loaded and then made ready by `prepare` (parameters,
// slicing, fill) once per (tag, name) and kept for the whole run; null when it cannot be
// read. The tag keeps models prepared differently by different benchmarks apart.
const Solid* preparedModel(const std::string& tag, const std::string& name,
                           const std::function<void(Solid&)>& prepare);

// Slices every layer as the FDM process does, with no messages; throws when refused.
void sliceFdm(Solid& solid);

} // namespace vek::bench
