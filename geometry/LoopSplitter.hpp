#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "geometry/EdgeGrid.hpp"
#include "geometry/FillForms.hpp"
#include "geometry/LoopBounds.hpp"
#include "geometry/NodeRing.hpp"
#include "geometry/SelfCrossing.hpp"

#include <memory>
#include <vector>

namespace vek {

// The two vertices made at a self-crossing sit this far from it on each axis, one up-right
// (it starts the ring that continues along the later edge) and one down-left, mm.
inline constexpr float SPLIT_DISPLACEMENT = 0.0005f;
// Smallest box side (mm) and area (mm²) of a loop worth keeping.
inline constexpr float MIN_LOOP_SIDE = 0.1f;
inline constexpr float MIN_LOOP_AREA = 0.1f;

// The edges, orientation and box of a source contour, taken once for the tests of every
// loop cut from its offset: an offset ring can split into as many loops as it has
// vertices, and walking the whole source again for each would make the split quadratic.
class SourceOutline {
  public:
    SourceOutline(const Contour& source, const FillForms* forms);
    // True when an edge of the ring meets an edge of the source (touching counts).
    bool touchedBy(const Contour& ring) const;
    bool counterClockwise() const { return counterClockwise_; }
    const PlanarBox& box() const { return box_; }

  private:
    std::vector<RingEdge> edges_; // for the plain search only
    std::vector<RingNode> nodes_; // the source's positions, edge k from node k to its next
    std::unique_ptr<EdgeGrid> grid_;
    const FillForms* forms_;
    bool counterClockwise_ = false;
    PlanarBox box_;
};

// A piece of a raw ring still to be searched for crossings: the node it is entered at, and
// the stretch of it that the search of the piece it was cut from went through already.
struct RingPiece {
    std::int32_t start = -1;
    CleanStretch clean;
};

// The two pieces of a cut: the ring that continues along the later edge, and the loop
// between the two crossing edges.
struct CutPieces {
    RingPiece after, before;
};

// Cuts the piece entered at `start`, whose search walked `edges` and found `sc`, at that
// crossing: two new nodes SPLIT_DISPLACEMENT off it, one up-right entering the part after
// it, one down-left entering the loop. The search tested every two edges before the later
// one against each other, so the edges before the earlier one stay a clean stretch of the
// part after, and those between the two a clean stretch of the loop: their walks keep the
// order of those edges.
CutPieces cutAtCrossing(NodeRing& nodes, std::int32_t start, const SelfCrossing& sc,
                        const std::vector<NodeEdge>& edges);

// Splits a raw offset ring into simple loops at its self-crossings and appends to `dest`
// each loop that keeps the orientation of `source`, has more than two vertices, is at least
// MIN_LOOP_SIDE wide and high and MIN_LOOP_AREA in area, does not touch the source, and
// agrees with the source's box: it contains that box when the source grows (an island
// moved outward, a hole moved inward) and lies within it when the source shrinks. Every
// other loop is deleted. Loops are appended in the order "the part after the crossing
// first".
void splitAndValidateRing(const Contour& source, std::unique_ptr<Contour> ring,
                          CursorList<Contour>& dest, bool outward,
                          const FillForms* forms = nullptr);
// The same, without forms, for a raw ring already taken into nodes: the loops are cut from
// the nodes, and a ring without crossings is kept in `shell`, the contour it was taken from.
void splitAndValidateNodes(const Contour& source, std::unique_ptr<Contour> shell, NodeRing& nodes,
                           CursorList<Contour>& dest, bool outward);

} // namespace vek
