#pragma once

#include "base/Layer.hpp"
#include "base/Reporter.hpp"

namespace vek {

// The classification pass for one layer at 1-based position `position` of the stack. Every
// contour visited that has exactly three vertices first gets a fourth (the midpoint of its
// first edge, after start). Each closed contour of classification 2 is decided by the
// left-side parity test: material on the left → 1; material on the right → reversed, 1;
// undecided → its start moves one vertex on and the test is repeated; once the start has
// gone round the whole ring undecided, the contour keeps 2. Open contours keep 2. One
// message for the layer's open contours (naming the tail of the first) and one for its
// undecided ones; every other contour is decided all the same. False when anything was
// reported. `indexed`: the parity tests of a layer with many edges read them through a
// ParityIndex, which counts the same crossings as the plain walk over every edge.
bool classifyLayer(Layer& layer, int position, Reporter& reporter, bool indexed = false);

} // namespace vek
