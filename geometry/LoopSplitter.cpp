#include "geometry/LoopSplitter.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/LoopBounds.hpp"
#include "geometry/NodeRing.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RingSplice.hpp"

#include <cmath>

namespace vek {

namespace {

// What the tests of a loop read besides its crossings with the source.
struct LoopShape {
    float area = 0; // signed, as signedArea
    int vertices = 0;
    PlanarBox box;
};

LoopShape shapeOf(const Contour& loop) {
    return {signedArea(&loop), loop.vertexCount(), boxOf(loop)};
}

// The same for the ring of nodes walked from `start`, summed in the same order.
template <typename Nodes> LoopShape shapeOf(const Nodes& ring, std::int32_t start) {
    LoopShape shape;
    forEachNodeEdge(ring, start, [&](const RingNode& u, const RingNode& n) {
        shape.area += trapezoidTerm(u.x, u.y, n.x, n.y);
    });
    forEachNode(ring, start, [&](const RingNode& v) {
        ++shape.vertices;
        shape.box.take(v.x, v.y);
    });
    return shape;
}

} // namespace

SourceOutline::SourceOutline(const Contour& source, const FillForms* forms)
    : nodes_(nodesOf(source)), forms_(forms) {
    LoopShape shape;
    if (!nodes_.empty()) shape = shapeOf(nodes_, 0);
    counterClockwise_ = !source.isOpen && shape.area < 0;
    box_ = shape.box;
    if (forms != nullptr) {
        edges_ = ringEdges(source);
        return;
    }
    std::vector<EdgeBox> boxes;
    boxes.reserve(nodes_.size());
    for (const RingNode& a : nodes_)
        if (a.next >= 0) boxes.push_back(edgeBoxOf(a.x, a.y, nodes_[a.next].x, nodes_[a.next].y));
    grid_ = std::make_unique<EdgeGrid>(boxes);
}

bool SourceOutline::touchedBy(const Contour& ring) const {
    if (forms_ != nullptr) return forms_->meets(ring, edges_);
    bool touched = false;
    std::vector<int> candidates;
    forEachEdge(ring, [&](const Vertex& u, const Vertex& n) {
        if (touched) return;
        Vertex x;
        grid_->candidates(edgeBoxOf(u, n), candidates);
        for (int k : candidates) {
            if (segmentIntersection(u, n, vertexOf(nodes_[k]), vertexOf(nodes_[nodes_[k].next]),
                                    x)) {
                touched = true;
                return;
            }
        }
    });
    return touched;
}

namespace {

// Every test of a loop but the last, the one against the source's edges.
bool shapeFits(const LoopShape& shape, bool outward, const SourceOutline& source) {
    const bool ccw = shape.area < 0;
    if (ccw != source.counterClockwise()) return false;
    if (shape.vertices <= 2) return false;
    const PlanarBox& b = shape.box;
    const PlanarBox& s = source.box();
    // A loop round an island moved out of the material, or round a hole moved into it,
    // encloses its source; one round an island moved in, or a hole moved out, lies inside
    // its source's box. A small loop turned inside out in both x and y keeps the
    // orientation of its source and can enclose it without touching it: only its box
    // gives it away.
    const bool grows = outward == ccw;
    if (grows ? !b.contains(s) : !s.contains(b)) return false;
    if (!(b.maxX - b.minX >= MIN_LOOP_SIDE && b.maxY - b.minY >= MIN_LOOP_SIDE)) return false;
    return std::fabs(shape.area) >= MIN_LOOP_AREA;
}

// The split with the plain searches of `forms`, on the linked ring itself.
void splitWithForms(const Contour& source, std::unique_ptr<Contour> ring, CursorList<Contour>& dest,
                    bool outward, const FillForms& forms) {
    std::unique_ptr<SourceOutline> outline;
    // Depth first, the part after the crossing before the part before it.
    std::vector<std::unique_ptr<Contour>> pending;
    pending.push_back(std::move(ring));
    while (!pending.empty()) {
        std::unique_ptr<Contour> r = std::move(pending.back());
        pending.pop_back();
        const std::vector<RingEdge> edges = ringEdges(*r);
        const SelfCrossing sc = forms.firstSelfCrossing(edges);
        if (sc.found) {
            const auto [p, pn] = edges[sc.later];
            const auto [q, qn] = edges[sc.earlier];
            const Vertex& x = sc.at;
            auto* o = new Vertex(x.x + SPLIT_DISPLACEMENT, x.y + SPLIT_DISPLACEMENT, x.z);
            auto* w = new Vertex(x.x - SPLIT_DISPLACEMENT, x.y - SPLIT_DISPLACEMENT, x.z);
            link(q, o);
            link(o, pn);
            link(p, w);
            link(w, qn);
            // The ring is now two: each goes to a contour of its own.
            r->releaseRing();
            pending.push_back(contourOwning(w));
            pending.push_back(contourOwning(o));
            continue;
        }
        if (outline == nullptr) outline = std::make_unique<SourceOutline>(source, &forms);
        if (shapeFits(shapeOf(*r), outward, *outline) && !outline->touchedBy(*r)) {
            r->reset();
            dest.append(r.release());
        }
    }
}

} // namespace

void splitAndValidateNodes(const Contour& source, std::unique_ptr<Contour> shell, NodeRing& nodes,
                           CursorList<Contour>& dest, bool outward) {
    if (nodes.size() == 0) return;
    std::vector<EdgeBox> boxes;
    boxes.reserve(static_cast<std::size_t>(nodes.size()));
    forEachNodeEdge(nodes, nodes.start(), [&](const RingNode& a, const RingNode& b) {
        boxes.push_back(edgeBoxOf(a.x, a.y, b.x, b.y));
    });
    // Every piece lies in the area of the raw ring (up to the split displacements, which
    // the grid's clamped cells absorb), so one grid serves them all.
    bool bounded = true;
    SelfCrossingSearch search(unionOf(boxes, bounded), meanExtent(boxes));
    boxes = {};
    std::unique_ptr<SourceOutline> outline;
    std::vector<NodeEdge> edges;
    bool split = false;
    std::vector<std::int32_t> pending{nodes.start()};
    while (!pending.empty()) {
        const std::int32_t start = pending.back();
        pending.pop_back();
        const SelfCrossing sc = search.find(nodes, start, edges);
        if (sc.found) {
            const auto [p, pn] = edges[sc.later];
            const auto [q, qn] = edges[sc.earlier];
            const Vertex& x = sc.at;
            const std::int32_t o =
                nodes.add(x.x + SPLIT_DISPLACEMENT, x.y + SPLIT_DISPLACEMENT, x.z);
            const std::int32_t w =
                nodes.add(x.x - SPLIT_DISPLACEMENT, x.y - SPLIT_DISPLACEMENT, x.z);
            nodes.link(q, o);
            nodes.link(o, pn);
            nodes.link(p, w);
            nodes.link(w, qn);
            pending.push_back(w);
            pending.push_back(o);
            split = true;
            continue;
        }
        if (outline == nullptr) outline = std::make_unique<SourceOutline>(source, nullptr);
        if (!shapeFits(shapeOf(nodes, start), outward, *outline)) continue;
        // A ring without crossings stays in its own contour.
        std::unique_ptr<Contour> loop = split ? std::make_unique<Contour>() : std::move(shell);
        nodes.handOver(start, *loop);
        if (!outline->touchedBy(*loop)) dest.append(loop.release());
    }
}

void splitAndValidateRing(const Contour& source, std::unique_ptr<Contour> ring,
                          CursorList<Contour>& dest, bool outward, const FillForms* forms) {
    if (ring == nullptr) return;
    if (forms != nullptr) {
        splitWithForms(source, std::move(ring), dest, outward, *forms);
        return;
    }
    NodeRing nodes(*ring);
    splitAndValidateNodes(source, std::move(ring), nodes, dest, outward);
}

} // namespace vek
