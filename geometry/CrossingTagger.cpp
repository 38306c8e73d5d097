#include "geometry/CrossingTagger.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/LoopSplitter.hpp"
#include "geometry/Primitives.hpp"

#include <utility>
#include <vector>

namespace vek {

namespace {

// The partner vertices of a crossing sit this far from it, down-left on the contour with
// more vertices and up-right on the other, mm on each axis.
constexpr float CROSSING_OFFSET = 0.00001f;

// Inserts v into the edge from s to e, which may already hold vertices inserted between
// them, ordered by distance from s. False when v does not fall strictly between two of
// them (v is then the caller's).
bool insertIntoEdge(Vertex* s, Vertex* e, Vertex* v) {
    const float d = distance2D(*s, *v);
    for (Vertex* w = s; w != nullptr;) {
        Vertex* after = w->next;
        if (after == nullptr) return false;
        if (distance2D(*s, *w) < d && d < distance2D(*s, *after)) {
            w->next = v;
            v->prev = w;
            v->next = after;
            after->prev = v;
            return true;
        }
        if (after == e) return false;
        w = after;
    }
    return false;
}

} // namespace

int insertTaggedCrossingsIndexed(Contour& first, Contour& second, int tagBase) {
    if (&first == &second) return 0;
    Contour* a = &first;
    Contour* b = &second;
    if (a->vertexCount() < b->vertexCount()) std::swap(a, b);
    const auto edgesA = ringEdges(*a);
    const auto edgesB = ringEdges(*b);
    if (edgesA.empty() || edgesB.empty()) return 0;
    std::vector<EdgeBox> boxesA, boxesB;
    for (const auto& [p, pn] : edgesA)
        boxesA.push_back(edgeBoxOf(*p, *pn));
    for (const auto& [q, qn] : edgesB)
        boxesB.push_back(edgeBoxOf(*q, *qn));
    bool boundedA = true, boundedB = true;
    const EdgeBox ua = unionOf(boxesA, boundedA);
    const EdgeBox ub = unionOf(boxesB, boundedB);
    if (boundedA && boundedB && !boxesTouch(ua, ub)) return 0;
    const EdgeGrid grid(boxesB);
    std::vector<int> candidates;
    int count = 0;
    for (int i = 0; i < static_cast<int>(edgesA.size()); ++i) {
        const auto [p, pn] = edgesA[i];
        grid.candidates(boxesA[i], candidates);
        for (int j : candidates) {
            const auto [q, qn] = edgesB[j];
            Vertex x;
            if (!segmentIntersection(*p, *pn, *q, *qn, x)) continue;
            ++count;
            auto* va = new Vertex(x.x - CROSSING_OFFSET, x.y - CROSSING_OFFSET, x.z);
            auto* vb = new Vertex(x.x + CROSSING_OFFSET, x.y + CROSSING_OFFSET, x.z);
            va->tag = vb->tag = tagBase + count;
            if (!insertIntoEdge(p, pn, va)) delete va;
            if (!insertIntoEdge(q, qn, vb)) delete vb;
        }
    }
    return count;
}

int tagCrossings(Contour& first, Contour& second, int tagBase, EdgeSearch search) {
    if (search == EdgeSearch::Plain) return insertTaggedCrossings(first, second, tagBase);
    return insertTaggedCrossingsIndexed(first, second, tagBase);
}

} // namespace vek
