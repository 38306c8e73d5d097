#pragma once

#include "base/Vertex.hpp"

namespace vek {

struct ClipRect {
    float minX, minY, maxX, maxY;
};

// Crossings of the line y = m·x + b, drawn from x = fromX to x = toX, with the sides of the
// rectangle (bottom, right, top, left), stopping at two. Returns how many were found; P
// and Q are written only when that is 2. A line through a corner meets it on both sides
// (P = Q). The working square's clip and the ray boxes of region labels share it.
int clipLineToRect(float m, float b, float fromX, float toX, const ClipRect& rect, Vertex& P,
                   Vertex& Q);

} // namespace vek
