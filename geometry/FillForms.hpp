#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "base/Vertex.hpp"
#include "geometry/ContourOps.hpp"

#include <utility>
#include <vector>

namespace vek {

class ScanLines;
struct SelfCrossing;
struct CrossingArrival;

// The searches of the fill steps, when a step is not to run its own indexed form (an
// EdgeGrid, a tag index, a binary search over the scan lines): the reference forms (tests
// and benchmarks) implement them plainly, every pair tested in the described order. The
// fill's result must not depend on which forms ran, element for element. A step given no
// forms (null) runs its indexed form.
class FillForms {
  public:
    virtual ~FillForms() = default;

    // The first self-crossing of a ring (see firstSelfCrossing), every pair of its edges.
    virtual SelfCrossing
    firstSelfCrossing(const std::vector<std::pair<Vertex*, Vertex*>>& edges) const = 0;
    // Whether an edge of `ring` meets one of `edges` (an offset loop against the outline of
    // its source), every pair tested.
    virtual bool meets(const Contour& ring,
                       const std::vector<std::pair<Vertex*, Vertex*>>& edges) const = 0;
    // The tagged crossings of two loops (insertTaggedCrossings), every edge pair.
    virtual int tagCrossings(Contour& first, Contour& second, int tagBase) const = 0;
    // One splice of the loop merge: the first contour in list order with the first other
    // one it can be spliced with; false when no contour can be spliced any more.
    virtual bool spliceFirstPair(CursorList<Contour>& list) const = 0;
    // On which side of loop c the material of the list lies (leftSideParity).
    virtual ParityResult side(const CursorList<Contour>& list, const Contour& c) const = 0;
    // Numbers (ascending) of the scan lines whose intercept lies strictly between a and b,
    // every line tested.
    virtual void linesBetween(const ScanLines& lines, float a, float b,
                              std::vector<int>& out) const = 0;
    // Puts the crossings of a raster run in table order (line by line ascending, each line's
    // in descending x, equal x in their order of arrival) by inserting them one by one.
    virtual void orderCrossings(std::vector<CrossingArrival>& arrivals) const = 0;
};

} // namespace vek
