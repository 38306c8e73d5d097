/*
 * Finds the first place where a ring crosses itself by walking its edges in order and testing each
 * against the edges filed before it. Both searches begin with restart() and then run test() before
 * file() for every edge, so an edge does not meet itself and a box's number equals its edge's
 * number. Boxes stay in a flat list at first and move to the tree on longer walks. The walk over
 * nodes also holds back the boxes of a clean stretch, so its edges are not tested against one
 * another.
 */
#include "geometry/SelfCrossing.hpp"

#include "geometry/ContourWalk.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/SegmentCrossing.hpp"

#include "base/Rounding.hpp"

namespace vek {

namespace {

// The crossing of the later edge (from, to) and the earlier one, away from both ends of the
// later edge: segmentIntersection(laterTo, laterFrom, earlierTo, earlierFrom), on any points
// with x, y and z.
template <typename Point>
bool splitsAtPoints(const Point& laterFrom, const Point& laterTo, const Point& earlierFrom,
                    const Point& earlierTo, Vertex& x) {
    float X = 0;
    float Y = 0;
    // The order of the arguments matters: snapping goes through the ends from p4 to p1, so where
    // several ends lie within tolerance the value finishes on laterTo.
    if (!segmentCrossing(laterTo, laterFrom, earlierTo, earlierFrom, X, Y)) return false;
    // x is overwritten before the distance test, so it may hold a rejected point when the result
    // is false. The distances are measured from the rounded point.
    x = Vertex(roundDecimals(X, ROUND_DECIMALS), roundDecimals(Y, ROUND_DECIMALS),
               roundDecimals(laterTo.z, ROUND_DECIMALS));
    return distance2D(x, laterTo) > SELF_CROSSING_END_TOLERANCE &&
           distance2D(x, laterFrom) > SELF_CROSSING_END_TOLERANCE;
}

} // namespace

bool ringNeighbours(int later, int earlier, bool laterIsLast) {
    // In a ring of 5 edges, edge 4 has the neighbours 3 and 0, while edge 2 has just 1 among the
    // earlier ones.
    return earlier == later - 1 || (earlier == 0 && laterIsLast);
}

bool splitsAt(const RingEdge& later, const RingEdge& earlier, Vertex& x) {
    return splitsAtPoints(*later.first, *later.second, *earlier.first, *earlier.second, x);
}

bool splitsAt(const NodeRing& ring, const NodeEdge& later, const NodeEdge& earlier, Vertex& x) {
    return splitsAtPoints(ring[later.first], ring[later.second], ring[earlier.first],
                          ring[earlier.second], x);
}

std::vector<RingEdge> ringEdges(const Contour& c) {
    std::vector<RingEdge> edges;
    // The pairs hold addresses, so the vertices must stay where they are as long as the list is
    // used.
    forEachEdge(c, [&](Vertex& u, Vertex& n) { edges.emplace_back(&u, &n); });
    return edges;
}

SelfCrossing firstSelfCrossing(const std::vector<RingEdge>& edges) {
    SelfCrossingSearch indexed;
    return indexed.find(edges);
}

void SelfCrossingSearch::restart() {
    if (treeInUse_) tree_.clear();
    treeInUse_ = false;
    filed_.clear();
    unboundedFiled_ = 0;
    // A search that stops inside a clean stretch leaves boxes here, which would shift the numbers
    // of the next walk.
    heldBack_.clear();
}

template <typename Splits>
bool SelfCrossingSearch::test(const EdgeBox& box, int i, bool last, Splits splits,
                              SelfCrossing& out) {
    // Only edges whose boxes touch can cross, taken in ascending order: from the tree, or
    // while the walk is short from the list of boxes, which gives the same edges.
    if (treeInUse_) {
        tree_.candidates(box, candidates_);
    } else {
        candidates_.clear();
        const int filed = static_cast<int>(filed_.size());
        if (unboundedFiled_ > 0 || !isFinite(box)) {
            for (int j = 0; j < filed; ++j)
                if (mayTouch(box, filed_[j])) candidates_.push_back(j);
        } else {
            for (int j = 0; j < filed; ++j)
                if (boxesTouch(box, filed_[j])) candidates_.push_back(j);
        }
    }
    // Candidates rise, so the first one that splits is the lowest earlier edge. Neighbours are
    // skipped before the crossing is computed.
    for (int j : candidates_) {
        if (ringNeighbours(i, j, last) || !splits(j, out.at)) continue;
        out.found = true;
        out.later = i;
        out.earlier = j;
        return true;
    }
    return false;
}

void SelfCrossingSearch::file(const EdgeBox& box) {
    if (treeInUse_) {
        tree_.push(box);
        return;
    }
    filed_.push_back(box);
    if (!isFinite(box)) ++unboundedFiled_;
    // The 32nd box moves the whole list to the tree in filing order, so tree numbers equal edge
    // numbers; in a walk without a clean stretch, edge 32 is the first tested through it.
    if (filed_.size() == static_cast<std::size_t>(LINEAR_EDGES)) {
        for (const EdgeBox& b : filed_)
            tree_.push(b);
        treeInUse_ = true;
    }
}

void SelfCrossingSearch::fileHeldBack() {
    for (const EdgeBox& b : heldBack_)
        file(b);
    heldBack_.clear();
}

SelfCrossing SelfCrossingSearch::find(const std::vector<RingEdge>& edges) {
    SelfCrossing result;
    restart();
    const int count = static_cast<int>(edges.size());
    for (int i = 0; i < count; ++i) {
        const auto splits = [&](int j, Vertex& x) { return splitsAt(edges[i], edges[j], x); };
        const EdgeBox box = edgeBoxOf(*edges[i].first, *edges[i].second);
        if (test(box, i, i == count - 1, splits, result)) return result;
        file(box);
    }
    return result;
}

SelfCrossing SelfCrossingSearch::find(const NodeRing& ring, std::int32_t start,
                                      std::vector<NodeEdge>& edges, CleanStretch clean) {
    SelfCrossing result;
    edges.clear();
    restart();
    int cleanLeft = 0; // edges of the clean stretch still to walk
    std::int32_t p = start;
    do {
        const std::int32_t n = ring[p].next;
        if (n < 0) break;
        if (p == clean.from) {
            cleanLeft = clean.edges;
            clean.from = -1;
        }
        // The last edge closes on the first, a pair no search has seen: it is tested in full.
        const bool last = n == start;
        // With a stretch of 4 edges from edge 6 in a ring of 10, boxes 6 to 8 are filed here, so
        // edge 9 is tested against 0 to 8, less its neighbours 8 and 0.
        if (last && cleanLeft > 0) {
            cleanLeft = 0;
            fileHeldBack();
        }
        edges.emplace_back(p, n);
        const int i = static_cast<int>(edges.size()) - 1;
        const auto splits = [&](int j, Vertex& x) { return splitsAt(ring, edges[i], edges[j], x); };
        const RingNode& a = ring[p];
        const RingNode& b = ring[n];
        const EdgeBox box = edgeBoxOf(a.x, a.y, b.x, b.y);
        if (test(box, i, last, splits, result)) return result;
        if (cleanLeft > 0) {
            heldBack_.push_back(box);
            if (--cleanLeft == 0) fileHeldBack();
        } else {
            file(box);
        }
        p = n;
    } while (p != start);
    return result;
}

} // namespace vek
