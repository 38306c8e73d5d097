#pragma once

#include "base/Constants.hpp"
#include "base/Contour.hpp"
#include "base/Layer.hpp"
#include "base/Vertex.hpp"
#include "model/CutOrigin.hpp"
#include "model/Slicer.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace vek {

// Pieces that both forms of the cutting and chaining passes share, so that they build the
// same records.

// Appends the two ends of a cut segment to the layer's cutPoints, p1 first, each pointing
// to the other through next, each remembering the facet (index in list order; -1 unknown) and where
// on it.
void appendCutSegment(Layer& layer, const FacetCut& cut, std::int32_t facet = -1);

// The same two ends as CutEnd records appended to an array.
void appendCutEnds(std::vector<CutEnd>& ends, const FacetCut& cut, std::int32_t facet);

// True when the cut points lie as the cutting pass leaves them: partners side by side
// (2k and 2k + 1), each pointing to the other. Only such points can be chained by the
// indexed form or recorded for a second chaining.
bool pairedSideBySide(const CursorList<Vertex>& points);

// Calls visit on every cut point in list order (Vertex& or const Vertex&, as the list) and
// returns pairedSideBySide(points) from the same walk: a caller that needs both walks the
// list once. When false, visit may have seen only some of the points.
template <typename List, typename Visit> bool visitPaired(List& points, Visit&& visit) {
    const Vertex* pending = nullptr;
    for (auto& v : points) {
        visit(v);
        if (pending == nullptr) {
            pending = &v;
            continue;
        }
        if (pending->next != &v || v.next != pending || pending == &v) return false;
        pending = nullptr;
    }
    return pending == nullptr;
}

// Vertex tolerance (mm) and angle (degrees) of the clean-up of a new closed slice contour.
inline constexpr float SLICE_FLAT_TOLERANCE = 0.0001f;
inline constexpr float SLICE_STRAIGHT_DEGREES = 1.0f;
// How far (mm) the straight-vertex pass may move a slice contour off the cut points: the
// contours are the part's true section, measured and offset from here on.
inline constexpr float SLICE_STRAIGHT_DEVIATION = 0.001f;

// The contour of a finished chain entered at a: a ring when closed, else an open chain
// (isOpen set). islandIndex −1, classification 2, sourceFacet the facet of a's segment,
// and the cut origins of its vertices cleared. A closed one is cleaned of flat and
// straight vertices and rounded to ROUND_DECIMALS.
Contour* makeSliceContour(Vertex* a, bool closed);

// The same contour for a chain of cut ends (indices into ends, in chain order, the dropped
// closing end left out): vertex records are made only for the vertices it keeps.
Contour* makeSliceContour(std::span<const CutEnd> ends, std::span<const std::uint32_t> chain,
                          bool closed);

} // namespace vek
