#pragma once

// The integer grid of the region arithmetic done with Clipper 1. Only sources of
// vek_geometry include it: the Clipper headers are private to that library.

#include "base/Contour.hpp"

#include <polyclipping/clipper.hpp>

#include <cmath>

namespace vek::clipper {

// Grid steps per mm: the 4-decimal rounding of contour vertices (exact in double).
inline constexpr double GRID_PER_MM = 10000.0;

inline ClipperLib::cInt toGrid(float v) {
    return static_cast<ClipperLib::cInt>(std::llround(static_cast<double>(v) * GRID_PER_MM));
}

// The vertices of a contour from start on the grid, in ring order (up to the tail of an
// open chain). A contour without vertices gives an empty path.
inline ClipperLib::Path ringPath(const Contour& c) {
    ClipperLib::Path p;
    const Vertex* v = c.start;
    if (v == nullptr) return p;
    do {
        p.emplace_back(toGrid(v->x), toGrid(v->y));
        v = v->next;
    } while (v != nullptr && v != c.start);
    return p;
}

} // namespace vek::clipper
