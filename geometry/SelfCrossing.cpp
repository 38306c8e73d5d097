#include "geometry/SelfCrossing.hpp"

#include "geometry/ContourWalk.hpp"
#include "geometry/Primitives.hpp"

namespace vek {

namespace {

// The crossing of the later edge (from, to) and the earlier one, away from both ends of the
// later edge.
bool splitsAtPoints(const Vertex& laterFrom, const Vertex& laterTo, const Vertex& earlierFrom,
                    const Vertex& earlierTo, Vertex& x) {
    if (!segmentIntersection(laterTo, laterFrom, earlierTo, earlierFrom, x)) return false;
    return distance2D(x, laterTo) > SELF_CROSSING_END_TOLERANCE &&
           distance2D(x, laterFrom) > SELF_CROSSING_END_TOLERANCE;
}

} // namespace

bool ringNeighbours(int later, int earlier, bool laterIsLast) {
    return earlier == later - 1 || (earlier == 0 && laterIsLast);
}

bool splitsAt(const RingEdge& later, const RingEdge& earlier, Vertex& x) {
    return splitsAtPoints(*later.first, *later.second, *earlier.first, *earlier.second, x);
}

bool splitsAt(const NodeRing& ring, const NodeEdge& later, const NodeEdge& earlier, Vertex& x) {
    return splitsAtPoints(vertexOf(ring[later.first]), vertexOf(ring[later.second]),
                          vertexOf(ring[earlier.first]), vertexOf(ring[earlier.second]), x);
}

std::vector<RingEdge> ringEdges(const Contour& c) {
    std::vector<RingEdge> edges;
    forEachEdge(c, [&](Vertex& u, Vertex& n) { edges.emplace_back(&u, &n); });
    return edges;
}

SelfCrossing firstSelfCrossing(const std::vector<RingEdge>& edges) {
    std::vector<EdgeBox> boxes;
    for (const auto& [a, b] : edges)
        boxes.push_back(edgeBoxOf(*a, *b));
    bool bounded = true;
    SelfCrossingSearch indexed(unionOf(boxes, bounded), meanExtent(boxes));
    return indexed.find(edges);
}

SelfCrossingSearch::SelfCrossingSearch(const EdgeBox& bounds, double extent)
    : grid_(bounds, extent) {}

void SelfCrossingSearch::restart() {
    if (gridInUse_) grid_.clear();
    gridInUse_ = false;
    filed_.clear();
}

template <typename Splits>
bool SelfCrossingSearch::testAndFile(const EdgeBox& box, int i, bool last, Splits splits,
                                     SelfCrossing& out) {
    // Only edges whose boxes touch can cross, taken in ascending order: from the grid, or
    // while the walk is short from the list of boxes, which gives the same edges.
    if (gridInUse_) {
        grid_.candidates(box, candidates_);
    } else {
        candidates_.clear();
        for (int j = 0; j < i; ++j)
            if (mayTouch(box, filed_[j])) candidates_.push_back(j);
    }
    for (int j : candidates_) {
        if (ringNeighbours(i, j, last) || !splits(j, out.at)) continue;
        out.found = true;
        out.later = i;
        out.earlier = j;
        return true;
    }
    filed_.push_back(box);
    if (gridInUse_) {
        grid_.insert(i, box);
    } else if (i + 1 == LINEAR_EDGES) {
        for (int j = 0; j <= i; ++j)
            grid_.insert(j, filed_[j]);
        gridInUse_ = true;
    }
    return false;
}

SelfCrossing SelfCrossingSearch::find(const std::vector<RingEdge>& edges) {
    SelfCrossing result;
    restart();
    const int count = static_cast<int>(edges.size());
    for (int i = 0; i < count; ++i) {
        const auto splits = [&](int j, Vertex& x) { return splitsAt(edges[i], edges[j], x); };
        const EdgeBox box = edgeBoxOf(*edges[i].first, *edges[i].second);
        if (testAndFile(box, i, i == count - 1, splits, result)) return result;
    }
    return result;
}

SelfCrossing SelfCrossingSearch::find(const NodeRing& ring, std::int32_t start,
                                      std::vector<NodeEdge>& edges) {
    SelfCrossing result;
    edges.clear();
    restart();
    std::int32_t p = start;
    do {
        const std::int32_t n = ring[p].next;
        if (n < 0) break;
        edges.emplace_back(p, n);
        const int i = static_cast<int>(edges.size()) - 1;
        const auto splits = [&](int j, Vertex& x) { return splitsAt(ring, edges[i], edges[j], x); };
        const RingNode& a = ring[p];
        const RingNode& b = ring[n];
        if (testAndFile(edgeBoxOf(a.x, a.y, b.x, b.y), i, n == start, splits, result))
            return result;
        p = n;
    } while (p != start);
    return result;
}

} // namespace vek
