#include "model/SlicerParts.hpp"

#include "geometry/ContourOps.hpp"

namespace vek {

void appendCutSegment(Layer& layer, const FacetCut& cut) {
    auto* p1 = new Vertex(cut.p1.x, cut.p1.y, cut.p1.z);
    auto* p2 = new Vertex(cut.p2.x, cut.p2.y, cut.p2.z);
    p1->next = p2;
    p2->next = p1;
    layer.cutPoints.append(p1);
    layer.cutPoints.append(p2);
}

Contour* makeSliceContour(Vertex* a, bool closed) {
    auto* c = new Contour();
    c->setRing(a);
    c->isOpen = !closed;
    c->islandIndex = -1;
    if (closed) {
        removeFlatVertices(*c, SLICE_FLAT_TOLERANCE);
        removeStraightVertices(*c, SLICE_STRAIGHT_DEGREES);
        c->roundVertices(SLICE_DECIMALS);
    }
    return c;
}

} // namespace vek
