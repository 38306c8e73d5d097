#pragma once

#include "model/Layer.hpp"
#include "model/Reporter.hpp"

namespace vek {

// The classification pass for one layer at 1-based position `position` of the stack. Every
// contour visited that has exactly three vertices first gets a fourth (the midpoint of its
// first edge, after start). Each closed contour of classification 2 is decided by the
// left-side parity test: material on the left → 1; material on the right → reversed, 1;
// undecided → its start moves one vertex on and the test is repeated. Returns false, after
// reporting, at an open contour or at a closed one whose start has gone round the whole
// ring undecided; the contours after it are not visited.
bool classifyLayer(Layer& layer, int position, Reporter& reporter);

} // namespace vek
