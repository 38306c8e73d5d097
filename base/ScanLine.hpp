#pragma once

#include "base/CursorList.hpp"
#include "base/Vertex.hpp"

namespace vek {

// A straight line of the raster generator in slope-intercept form, with its crossings
// with the region boundary kept in descending order of x by the generator.
struct ScanLine {
    float m = 0;          // slope; 1e8 for a vertical line
    float b = 0;          // intercept; 1e8 for a vertical line
    float verticalX = 0;  // x of a vertical line; 1e8 for a horizontal one
    CursorList<Vertex> crossings;

    ScanLine() = default;
    // Through two points: equal points give m = b = 0; otherwise the x coordinates are
    // rounded to 4 decimals first and a vertical pair gives the vertical line.
    ScanLine(const Vertex& p1, const Vertex& p2);
};

} // namespace vek
