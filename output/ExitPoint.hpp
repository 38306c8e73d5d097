#pragma once

#include "base/Contour.hpp"
#include "base/Path.hpp"
#include "base/Vertex.hpp"

namespace vek {

// How far the tool leaves a finished path sideways, mm.
inline constexpr float EXIT_OFFSET = 2.0f;

// The point EXIT_OFFSET to the right (seen in the direction of travel) of the end of a
// path, at right angles to its last segment: end + 2·(d.y, −d.x)/|d| with d = end −
// previous. A contour ends back at its start; a raster or support path at its tail.
// When the last segment has zero length the direction is taken from the last segment
// before it that has a length; a path without any (one vertex, or all vertices on one
// spot) exits at its end point itself. An empty contour or path gives (0, 0).
Vertex contourExitPoint(const Contour& contour);
Vertex pathExitPoint(const Path& path);

} // namespace vek
