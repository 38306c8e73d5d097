#pragma once

#include "base/Layer.hpp"
#include "base/Vertex.hpp"

namespace vek {

// The tolerance chaining with a linear search from the head of the cut-point list for
// every chain step. It defines the result that the indexed form (CutPointIndex) must
// reproduce element for element, and chains the cut points that the indexed form cannot
// take (not laid out as the cutting pass leaves them).

// Joins the layer's cut points into contours appended to its contours list, and empties
// cutPoints. Rules, with P the cut points and a the head of P:
// - a zero-length segment (a equal to its partner) is discarded;
// - otherwise the chain a → partner grows at its end by the segment of the first point of
//   P equal to the end whose other end is equal neither to the end nor to the vertex
//   before it; every other point of P equal to the end is discarded (its partner stays);
// - the chain closes when its end comes back to a (the end vertex is dropped), else it
//   stays open; then every point of P equal to a is discarded.
// A discarded point whose partner later joins a chain is carried along into that chain,
// and is then no longer discarded, so that every point has exactly one owner.
void chainLayerLinear(Layer& layer);

} // namespace vek
