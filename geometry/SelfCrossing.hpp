#pragma once

#include "base/Contour.hpp"
#include "geometry/EdgeGrid.hpp"
#include "geometry/NodeRing.hpp"
#include "geometry/WalkTree.hpp"

#include <utility>
#include <vector>

namespace vek {

// Crossings nearer than this to either end of the later edge do not split a ring, mm.
inline constexpr float SELF_CROSSING_END_TOLERANCE = 0.00005f;

using RingEdge = std::pair<Vertex*, Vertex*>;           // a vertex and its next
using NodeEdge = std::pair<std::int32_t, std::int32_t>; // the same as node numbers

// The edges of a ring in order from start (up to the tail of a broken ring).
std::vector<RingEdge> ringEdges(const Contour& c);

// The first self-crossing of a ring in the order "later edge i from the start, then earlier
// edge j < i": segmentIntersection(next(p), p, next(q), q) farther than
// SELF_CROSSING_END_TOLERANCE from both ends of the later edge p. Neighbouring edges (which
// share a vertex) never count: in exact arithmetic they meet only there.
struct SelfCrossing {
    bool found = false;
    int later = 0, earlier = 0; // edge numbers from start, 0-based
    Vertex at;
};

// Edges `earlier` < `later` of a ring share a vertex (the last edge closes on the first).
bool ringNeighbours(int later, int earlier, bool laterIsLast);
// segmentIntersection(next(p), p, next(q), q) of the later edge p and the earlier edge q,
// into x, away from both ends of p.
bool splitsAt(const RingEdge& later, const RingEdge& earlier, Vertex& x);
bool splitsAt(const NodeRing& ring, const NodeEdge& later, const NodeEdge& earlier, Vertex& x);

// The first self-crossing over all the edges of a ring, found through a WalkTree (the plain
// pair-by-pair search is FillForms::firstSelfCrossing).
SelfCrossing firstSelfCrossing(const std::vector<RingEdge>& edges);

// A stretch of a walk whose edges are known to cross none of each other: the `edges` edges
// walked from node `from`. A split knows two of them at every cut, the edges before the
// earlier crossing edge and those between the two crossing edges: its search tested each
// pair of them, in the same order, on its way to the crossing.
struct CleanStretch {
    std::int32_t from = -1;
    int edges = 0;
};

// The indexed search, for one ring after another (the pieces of one raw offset ring): edges
// are taken from the ring and filed one by one, so a search that finds a crossing early
// costs little, whatever the size of the ring. Most searches of a split end after a few
// edges; the first LINEAR_EDGES are compared box by box and only a longer walk files them
// in a WalkTree.
class SelfCrossingSearch {
  public:
    // The first self-crossing over a given list of edges.
    SelfCrossing find(const std::vector<RingEdge>& edges);
    // The first self-crossing of the ring of nodes walked from `start`; `edges` receives
    // the edges taken so far (all of them when there is none). The edges of `clean` are
    // tested only against the edges walked before them: a long walk over a stretch that an
    // earlier search went through costs a box test an edge.
    SelfCrossing find(const NodeRing& ring, std::int32_t start, std::vector<NodeEdge>& edges,
                      CleanStretch clean = {});

  private:
    // Tests edge i (the last one of the ring when `last`) against the edges filed so far.
    // `splits(j, x)` is splitsAt of edge i and the earlier edge j.
    template <typename Splits>
    bool test(const EdgeBox& box, int i, bool last, Splits splits, SelfCrossing& out);
    // Files the box of the next edge.
    void file(const EdgeBox& box);
    // Files the boxes held back while a clean stretch was walked.
    void fileHeldBack();

    // Starts a walk: forgets every edge filed.
    void restart();

    static constexpr int LINEAR_EDGES = 32;
    WalkTree tree_;
    bool treeInUse_ = false;
    std::vector<EdgeBox> filed_; // box of every edge filed by number, while no tree is in use
    int unboundedFiled_ = 0;     // boxes of filed_ that are not finite
    std::vector<int> candidates_;
    std::vector<EdgeBox> heldBack_; // boxes of the clean stretch walked so far
};

} // namespace vek
