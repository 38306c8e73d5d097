#pragma once

#include "base/Constants.hpp"
#include "base/Contour.hpp"

#include <memory>

namespace vek {

class NodeRing;

// Largest angle between two arc vertices at an outer corner, rad (π/5, computed as
// 3.1415927 / 5).
inline constexpr float ARC_STEP = PI / 5;

// One raw offset ring of a closed contour, at distance d to its left (d > 0: into the
// material; d < 0: out of it). Every edge moves along its left normal by |d|; an outer
// corner turning by more than ARC_STEP gets n − 1 arc vertices on the circle of radius |d|
// round the source vertex (n the smallest even count of steps of at most ARC_STEP); an
// inner corner is cut where the moved edges cross, or keeps both ends when they do not.
// The ring runs the same way as c and may cross itself; when d < 0 it is built along c
// taken the other way round from its start, and turned back. c itself is only read.
// Nothing (null) for an open contour, a contour of fewer than three vertices and a
// non-finite d.
std::unique_ptr<Contour> offsetRing(const Contour& c, float d);
// The same ring built as the nodes of an empty `ring`; false (and nothing built) where
// offsetRing gives null.
bool offsetNodes(const Contour& c, float d, NodeRing& ring);

} // namespace vek
