/*
 * Builds the records that the cutting and chaining passes share: the two ends of a cut segment, as
 * linked vertices or as plain array records, and the contour of a finished chain. Both
 * makeSliceContour forms take the facet from the chain's first end and put closed chains through
 * the same clean-up, so vertex chains and index chains give matching contours. Open chains are
 * neither cleaned nor rounded.
 */
#include "model/SlicerParts.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/NodeRing.hpp"
#include "model/CutOrigin.hpp"

#include <memory>

namespace vek {

void appendCutSegment(Layer& layer, const FacetCut& cut, std::int32_t facet) {
    auto* p1 = new Vertex(cut.p1.x, cut.p1.y, cut.p1.z);
    auto* p2 = new Vertex(cut.p2.x, cut.p2.y, cut.p2.z);
    setCutOrigin(*p1, facet, cut.from1);
    setCutOrigin(*p2, facet, cut.from2);
    p1->next = p2;
    p2->next = p1;
    layer.cutPoints.append(p1);
    layer.cutPoints.append(p2);
}

void appendCutEnds(std::vector<CutEnd>& ends, const FacetCut& cut, std::int32_t facet) {
    ends.push_back({cut.p1.x, cut.p1.y, cut.p1.z, facet, cut.from1});
    ends.push_back({cut.p2.x, cut.p2.y, cut.p2.z, facet, cut.from2});
}

bool pairedSideBySide(const CursorList<Vertex>& points) {
    return visitPaired(points, [](const Vertex&) {});
}

namespace {

// The passes walk the ring again and again; as nodes it stays in a few cache lines.
void cleanSliceRing(NodeRing& nodes) {
    removeFlatVertices(nodes, SLICE_FLAT_TOLERANCE);
    removeStraightVertices(nodes, SLICE_STRAIGHT_DEGREES, SLICE_STRAIGHT_DEVIATION);
    nodes.roundPositions(ROUND_DECIMALS);
}

Contour* newSliceContour(bool closed, std::int32_t facet) {
    auto* c = new Contour();
    c->isOpen = !closed;
    c->islandIndex = -1;
    c->sourceFacet = facet;
    return c;
}

} // namespace

Contour* makeSliceContour(Vertex* a, bool closed) {
    // The facet has to be read before the loop below clears the cut origins it comes from.
    Contour* c = newSliceContour(closed, cutFacetOf(*a));
    c->setRing(a);
    // Stops at null for an open chain and on coming back to a for a ring.
    for (Vertex* v = a; v != nullptr; v = v->next == a ? nullptr : v->next)
        clearCutOrigin(*v);
    if (closed) {
        NodeRing nodes(*c);
        cleanSliceRing(nodes);
        nodes.handBack(*c);
    }
    return c;
}

Contour* makeSliceContour(std::span<const CutEnd> ends, std::span<const std::uint32_t> chain,
                          bool closed) {
    // Owned here until release, so an exception while the nodes are built leaks nothing. The chain
    // must not be empty.
    std::unique_ptr<Contour> c(newSliceContour(closed, ends[chain.front()].facet));
    NodeRing nodes;
    for (std::uint32_t i : chain)
        nodes.add(ends[i].x, ends[i].y, ends[i].z);
    // A chain of 4 gets the links 0-1, 1-2 and 2-3; only a closed one also gets 3-0.
    const auto last = static_cast<std::int32_t>(chain.size()) - 1;
    for (std::int32_t k = 0; k < last; ++k)
        nodes.link(k, k + 1);
    if (closed) {
        nodes.link(last, 0);
        nodes.setCursor(0);
        cleanSliceRing(nodes);
        nodes.handBack(*c);
    } else {
        nodes.handOver(0, *c);
    }
    return c.release();
}

} // namespace vek
