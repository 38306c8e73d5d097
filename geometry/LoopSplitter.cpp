#include "geometry/LoopSplitter.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/LoopBounds.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RingSplice.hpp"

#include <cmath>

namespace vek {

namespace {

std::vector<EdgeBox> boxesOf(const std::vector<RingEdge>& edges) {
    std::vector<EdgeBox> boxes;
    boxes.reserve(edges.size());
    for (const auto& [a, b] : edges)
        boxes.push_back(edgeBoxOf(*a, *b));
    return boxes;
}

} // namespace

SourceOutline::SourceOutline(const Contour& source, const FillForms* forms)
    : edges_(ringEdges(source)), forms_(forms), counterClockwise_(isCounterClockwise(&source)),
      box_(boxOf(source)) {
    if (forms == nullptr) grid_ = std::make_unique<EdgeGrid>(boxesOf(edges_));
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
            if (segmentIntersection(u, n, *edges_[k].first, *edges_[k].second, x)) {
                touched = true;
                return;
            }
        }
    });
    return touched;
}

namespace {

bool keepLoop(const Contour& loop, bool outward, const SourceOutline& source) {
    const bool ccw = isCounterClockwise(&loop);
    if (ccw != source.counterClockwise()) return false;
    if (loop.vertexCount() <= 2) return false;
    const PlanarBox b = boxOf(loop);
    const PlanarBox& s = source.box();
    // A loop round an island moved out of the material, or round a hole moved into it,
    // encloses its source; one round an island moved in, or a hole moved out, lies inside
    // its source's box. A small loop turned inside out in both x and y keeps the
    // orientation of its source and can enclose it without touching it: only its box
    // gives it away.
    const bool grows = outward == ccw;
    if (grows ? !b.contains(s) : !s.contains(b)) return false;
    if (!(b.maxX - b.minX >= MIN_LOOP_SIDE && b.maxY - b.minY >= MIN_LOOP_SIDE)) return false;
    if (!(std::fabs(signedArea(&loop)) >= MIN_LOOP_AREA)) return false;
    return !source.touchedBy(loop);
}

} // namespace

void splitAndValidateRing(const Contour& source, std::unique_ptr<Contour> ring,
                          CursorList<Contour>& dest, bool outward, const FillForms* forms) {
    if (ring == nullptr) return;
    std::unique_ptr<SourceOutline> outline;
    // Every piece lies in the area of the raw ring (up to the split displacements, which
    // the grid's clamped cells absorb), so one grid serves them all.
    std::unique_ptr<SelfCrossingSearch> indexed;
    if (forms == nullptr) {
        const std::vector<EdgeBox> boxes = boxesOf(ringEdges(*ring));
        bool bounded = true;
        indexed = std::make_unique<SelfCrossingSearch>(
            unionOf(boxes, bounded), static_cast<int>(boxes.size()), meanExtent(boxes));
    }
    std::vector<RingEdge> edges;
    // Depth first, the part after the crossing before the part before it.
    std::vector<std::unique_ptr<Contour>> pending;
    pending.push_back(std::move(ring));
    while (!pending.empty()) {
        std::unique_ptr<Contour> r = std::move(pending.back());
        pending.pop_back();
        SelfCrossing sc;
        if (indexed) {
            sc = indexed->find(*r, edges);
        } else {
            edges = ringEdges(*r);
            sc = forms->firstSelfCrossing(edges);
        }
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
        if (outline == nullptr) outline = std::make_unique<SourceOutline>(source, forms);
        if (keepLoop(*r, outward, *outline)) {
            r->reset();
            dest.append(r.release());
        }
    }
}

} // namespace vek
