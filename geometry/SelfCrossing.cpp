#include "geometry/SelfCrossing.hpp"

#include "geometry/ContourWalk.hpp"
#include "geometry/Primitives.hpp"

namespace vek {

bool ringNeighbours(int later, int earlier, bool laterIsLast) {
    return earlier == later - 1 || (earlier == 0 && laterIsLast);
}

bool splitsAt(const RingEdge& later, const RingEdge& earlier, Vertex& x) {
    if (!segmentIntersection(*later.second, *later.first, *earlier.second, *earlier.first, x))
        return false;
    return distance2D(x, *later.second) > SELF_CROSSING_END_TOLERANCE &&
           distance2D(x, *later.first) > SELF_CROSSING_END_TOLERANCE;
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
    SelfCrossingSearch indexed(unionOf(boxes, bounded), static_cast<int>(edges.size()),
                               meanExtent(boxes));
    return indexed.find(edges);
}

SelfCrossingSearch::SelfCrossingSearch(const EdgeBox& bounds, int expected, double extent)
    : grid_(bounds, expected, extent) {}

bool SelfCrossingSearch::testAndFile(const std::vector<RingEdge>& edges, int i, bool last,
                                     SelfCrossing& out) {
    const EdgeBox box = edgeBoxOf(*edges[i].first, *edges[i].second);
    // Only edges whose boxes touch can cross; the grid answers them in ascending order.
    grid_.candidates(box, candidates_);
    for (int j : candidates_) {
        if (ringNeighbours(i, j, last) || !splitsAt(edges[i], edges[j], out.at)) continue;
        out.found = true;
        out.later = i;
        out.earlier = j;
        return true;
    }
    grid_.insert(i, box);
    return false;
}

SelfCrossing SelfCrossingSearch::find(const Contour& ring, std::vector<RingEdge>& edges) {
    SelfCrossing result;
    edges.clear();
    grid_.clear();
    Vertex* p = ring.start;
    if (p == nullptr) return result;
    do {
        Vertex* n = p->next;
        if (n == nullptr) break;
        edges.emplace_back(p, n);
        if (testAndFile(edges, static_cast<int>(edges.size()) - 1, n == ring.start, result))
            return result;
        p = n;
    } while (p != ring.start);
    return result;
}

SelfCrossing SelfCrossingSearch::find(const std::vector<RingEdge>& edges) {
    SelfCrossing result;
    grid_.clear();
    const int count = static_cast<int>(edges.size());
    for (int i = 0; i < count; ++i)
        if (testAndFile(edges, i, i == count - 1, result)) return result;
    return result;
}

} // namespace vek
