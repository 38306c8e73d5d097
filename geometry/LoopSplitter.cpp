#include "geometry/LoopSplitter.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/Primitives.hpp"

#include <cmath>

namespace vek {

namespace {

void link(Vertex* a, Vertex* b) {
    a->next = b;
    b->prev = a;
}

// Rings up to this many edges are searched pair by pair (with the box test).
constexpr int SMALL_RING = 24;

bool neighbours(int later, int earlier, int count) {
    return earlier == later - 1 || (earlier == 0 && later == count - 1);
}

// segmentIntersection(next(p), p, next(q), q) away from both ends of the later edge p.
bool splitsAt(const std::pair<Vertex*, Vertex*>& later, const std::pair<Vertex*, Vertex*>& earlier,
              Vertex& x) {
    if (!segmentIntersection(*later.second, *later.first, *earlier.second, *earlier.first, x))
        return false;
    return distance2D(x, *later.second) > SELF_CROSSING_END_TOLERANCE &&
           distance2D(x, *later.first) > SELF_CROSSING_END_TOLERANCE;
}

std::vector<EdgeBox> boxesOf(const std::vector<std::pair<Vertex*, Vertex*>>& edges) {
    std::vector<EdgeBox> boxes;
    boxes.reserve(edges.size());
    for (const auto& [a, b] : edges)
        boxes.push_back(edgeBoxOf(*a, *b));
    return boxes;
}

struct Box {
    float minX, maxX, minY, maxY;
};

Box boxOf(const Contour& c) {
    Box b{};
    boundingBox(&c, b.minX, b.maxX, b.minY, b.maxY);
    return b;
}

} // namespace

std::vector<std::pair<Vertex*, Vertex*>> ringEdges(const Contour& c) {
    std::vector<std::pair<Vertex*, Vertex*>> edges;
    forEachEdge(c, [&](Vertex& u, Vertex& n) { edges.emplace_back(&u, &n); });
    return edges;
}

SelfCrossing firstSelfCrossing(const std::vector<std::pair<Vertex*, Vertex*>>& edges,
                               EdgeSearch search) {
    SelfCrossing result;
    const int count = static_cast<int>(edges.size());
    const auto found = [&](int i, int j) {
        if (neighbours(i, j, count) || !splitsAt(edges[i], edges[j], result.at)) return false;
        result.found = true;
        result.later = i;
        result.earlier = j;
        return true;
    };
    if (search == EdgeSearch::Plain) {
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < i; ++j)
                if (found(i, j)) return result;
        return result;
    }
    const std::vector<EdgeBox> boxes = boxesOf(edges);
    // A crossing lies in both edges' boxes, so pairs whose boxes stay apart are skipped;
    // short rings need no grid for that.
    if (count <= SMALL_RING) {
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < i; ++j)
                if ((!isFinite(boxes[i]) || !isFinite(boxes[j]) ||
                     boxesTouch(boxes[i], boxes[j])) &&
                    found(i, j))
                    return result;
        return result;
    }
    // Edges are filed one by one, so the search ends as soon as the first crossing is found.
    bool bounded = true;
    EdgeGrid grid(unionOf(boxes, bounded), count, meanExtent(boxes));
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i) {
        grid.candidates(boxes[i], candidates);
        for (int j : candidates)
            if (found(i, j)) return result;
        grid.insert(i, boxes[i]);
    }
    return result;
}

SourceOutline::SourceOutline(const Contour& source, EdgeSearch search) : edges_(ringEdges(source)) {
    if (search == EdgeSearch::Indexed) grid_ = std::make_unique<EdgeGrid>(boxesOf(edges_));
}

bool SourceOutline::touchedBy(const Contour& ring) const {
    bool touched = false;
    std::vector<int> candidates;
    forEachEdge(ring, [&](const Vertex& u, const Vertex& n) {
        if (touched) return;
        Vertex x;
        if (grid_ == nullptr) {
            for (const auto& [v, vn] : edges_) {
                if (segmentIntersection(u, n, *v, *vn, x)) {
                    touched = true;
                    return;
                }
            }
            return;
        }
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

bool keepLoop(const Contour& loop, const Contour& source, bool outward,
              const SourceOutline& outline) {
    const bool ccw = isCounterClockwise(&loop);
    if (ccw != isCounterClockwise(&source)) return false;
    if (loop.vertexCount() <= 2) return false;
    const Box b = boxOf(loop);
    if (outward && ccw) {
        const Box s = boxOf(source);
        if (!(b.maxX >= s.maxX && b.maxY >= s.maxY && b.minX <= s.minX && b.minY <= s.minY))
            return false;
    }
    if (!(b.maxX - b.minX >= MIN_LOOP_SIDE && b.maxY - b.minY >= MIN_LOOP_SIDE)) return false;
    if (!(std::fabs(signedArea(&loop)) >= MIN_LOOP_AREA)) return false;
    return !outline.touchedBy(loop);
}

} // namespace

void splitAndValidateRing(const Contour& source, std::unique_ptr<Contour> ring,
                          CursorList<Contour>& dest, bool outward, EdgeSearch search) {
    if (ring == nullptr) return;
    std::unique_ptr<SourceOutline> outline;
    // Depth first, the part after the crossing before the part before it.
    std::vector<std::unique_ptr<Contour>> pending;
    pending.push_back(std::move(ring));
    while (!pending.empty()) {
        std::unique_ptr<Contour> r = std::move(pending.back());
        pending.pop_back();
        const auto edges = ringEdges(*r);
        const SelfCrossing sc = firstSelfCrossing(edges, search);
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
            r->releaseRing();
            auto after = std::make_unique<Contour>();
            after->setRing(o);
            auto before = std::make_unique<Contour>();
            before->setRing(w);
            pending.push_back(std::move(before));
            pending.push_back(std::move(after));
            continue;
        }
        if (outline == nullptr) outline = std::make_unique<SourceOutline>(source, search);
        if (keepLoop(*r, source, outward, *outline)) {
            r->reset();
            dest.append(r.release());
        }
    }
}

} // namespace vek
