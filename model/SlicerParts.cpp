#include "model/SlicerParts.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/NodeRing.hpp"
#include "model/CutOrigin.hpp"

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

bool pairedSideBySide(const CursorList<Vertex>& points) {
    return visitPaired(points, [](const Vertex&) {});
}

Contour* makeSliceContour(Vertex* a, bool closed) {
    auto* c = new Contour();
    c->setRing(a);
    c->isOpen = !closed;
    c->islandIndex = -1;
    c->sourceFacet = cutFacetOf(*a);
    for (Vertex* v = a; v != nullptr; v = v->next == a ? nullptr : v->next)
        clearCutOrigin(*v);
    if (closed) {
        // The passes walk the ring again and again; as nodes it stays in a few cache lines.
        NodeRing nodes(*c);
        removeFlatVertices(nodes, SLICE_FLAT_TOLERANCE);
        removeStraightVertices(nodes, SLICE_STRAIGHT_DEGREES, SLICE_STRAIGHT_DEVIATION);
        nodes.roundPositions(ROUND_DECIMALS);
        nodes.handBack(*c);
    }
    return c;
}

} // namespace vek
