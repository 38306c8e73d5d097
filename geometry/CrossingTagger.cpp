/*
 * Tags the crossings of two contours by testing each edge of the one with more vertices against
 * just those edges of the other whose boxes may touch it. Edges and boxes are listed before
 * anything is inserted, so new vertices never form edges under test. The grid answers in ascending
 * order, which keeps the tag numbering that of a plain nested loop.
 */
#include "geometry/CrossingTagger.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/LoopSplitter.hpp"
#include "geometry/Primitives.hpp"

#include <utility>
#include <vector>

namespace vek {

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
    // The unions leave out boxes that are not finite, so disjoint unions prove there is no
    // crossing only when both lists are bounded.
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
            insertCrossingPair(p, pn, q, qn, x, tagBase + count);
        }
    }
    return count;
}

int tagCrossings(Contour& first, Contour& second, int tagBase, const FillForms* forms) {
    if (forms != nullptr) return forms->tagCrossings(first, second, tagBase);
    return insertTaggedCrossingsIndexed(first, second, tagBase);
}

} // namespace vek
