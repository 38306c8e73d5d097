#include "geometry/LoopSplitter.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/LoopBounds.hpp"
#include "geometry/NodeRing.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RingSplice.hpp"

#include <algorithm>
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

CutPieces cutAtCrossing(NodeRing& nodes, std::int32_t start, const SelfCrossing& sc,
                        const std::vector<NodeEdge>& edges) {
    const auto [p, pn] = edges[sc.later];
    const auto [q, qn] = edges[sc.earlier];
    const Vertex& x = sc.at;
    CutPieces cut;
    cut.after.start = nodes.add(x.x + SPLIT_DISPLACEMENT, x.y + SPLIT_DISPLACEMENT, x.z);
    cut.before.start = nodes.add(x.x - SPLIT_DISPLACEMENT, x.y - SPLIT_DISPLACEMENT, x.z);
    cut.after.clean = {start, sc.earlier};
    cut.before.clean = {qn, sc.later - sc.earlier - 1};
    nodes.link(q, cut.after.start);
    nodes.link(cut.after.start, pn);
    nodes.link(p, cut.before.start);
    nodes.link(cut.before.start, qn);
    return cut;
}

namespace {

// The split of a raw ring held as nodes, depth first, the part after a crossing before the
// part before it. The pieces share no node, so each can be walked whenever is cheapest: the
// part before a crossing (the loop just cut off) is walked right after the cut, while its
// nodes are still in the cache, and what it gives waits on the stack for its turn.
class NodeSplitter {
  public:
    NodeSplitter(const Contour& source, std::unique_ptr<Contour> shell, NodeRing& nodes,
                 bool outward)
        : source_(source), shell_(std::move(shell)), nodes_(nodes), outward_(outward) {}

    void run(CursorList<Contour>& dest) {
        pending_.push_back(toWalk({nodes_.start(), {}}));
        while (!pending_.empty()) {
            Piece piece = std::move(pending_.back());
            pending_.pop_back();
            if (!piece.walked) {
                walk(piece.part);
                continue;
            }
            if (piece.loop != nullptr) dest.append(piece.loop.release());
        }
    }

  private:
    // A piece still to be walked, or one walked already with the loop it gave (if any).
    struct Piece {
        RingPiece part;
        bool walked = false;
        std::unique_ptr<Contour> loop;
    };
    static Piece toWalk(const RingPiece& part) { return {part, false, nullptr}; }
    static Piece walked(std::int32_t start, std::unique_ptr<Contour> loop) {
        return {{start, {}}, true, std::move(loop)};
    }

    // Walks the piece at start: cut at its first crossing, the part after it pushed to be
    // walked next and the part before it walked at once; or, without a crossing, the piece
    // checked as a loop.
    void walk(const RingPiece& piece) {
        CutPieces cut;
        if (!cutOrKeep(piece, cut)) return;
        CutPieces loopCut;
        if (!givesNoLoop(cut.before.start) && cutOrKeep(cut.before, loopCut)) {
            pending_.push_back(toWalk(loopCut.before));
            pending_.push_back(toWalk(loopCut.after));
        }
        pending_.push_back(toWalk(cut.after));
    }

    // True when no loop cut from the piece at start, nor the piece itself, can be wide and
    // high enough to keep, so that neither needs a search. A cut crosses two edges of its
    // piece, so the crossing lies in the piece's box up to its rounding, and the two nodes it
    // adds sit SPLIT_DISPLACEMENT off it: a cut widens the box of what it leaves by at most
    // `perCut`. Both parts of a cut have fewer edges than the piece (the crossing edges are
    // no neighbours), so no line of cuts down from a piece of e edges is longer than e. Most
    // loops cut off behind a crossing of an offset ring are such slivers: this spares their
    // search. Walks no further than the edge count at which the answer must be false.
    bool givesNoLoop(std::int32_t start) const {
        PlanarBox box;
        int edges = 0;
        std::int32_t k = start;
        do {
            const RingNode& n = nodes_[k];
            if (!std::isfinite(n.x) || !std::isfinite(n.y)) return false;
            box.take(n.x, n.y);
            ++edges;
            k = n.next;
        } while (k >= 0 && k != start && edges <= MAX_SLIVER_EDGES);
        if (edges > MAX_SLIVER_EDGES) return false;
        const double largest = std::max({std::fabs(double(box.minX)), std::fabs(double(box.maxX)),
                                         std::fabs(double(box.minY)), std::fabs(double(box.maxY))});
        // Both sides of the box move, each by the displacement, the crossing's rounding to
        // 4 decimals and a few units in the last place of the coordinates.
        const double perCut =
            2 * (SPLIT_DISPLACEMENT + CROSSING_ROUNDING + 8 * FLOAT_UNIT * largest);
        const double narrower = std::min(double(box.maxX) - box.minX, double(box.maxY) - box.minY);
        return narrower + perCut * edges < SLIVER_SHARE * MIN_LOOP_SIDE;
    }

    // Pieces longer than this are searched whatever their box: a cut may widen a box by
    // 0.0012 mm or more, so from 80 edges on no bound could stay under MIN_LOOP_SIDE anyway.
    static constexpr int MAX_SLIVER_EDGES = 80;
    // How far a crossing may stray from the box of the two edges through its rounding, mm.
    static constexpr double CROSSING_ROUNDING = 0.0001;
    static constexpr double FLOAT_UNIT = 0x1p-24;
    // A safety share of MIN_LOOP_SIDE that the bound must stay under: the loop's own box is
    // measured in floats.
    static constexpr double SLIVER_SHARE = 0.99;

    // Cuts the piece at its first self-crossing; or, for a piece that does not cross
    // itself, checks it as a loop and pushes it with its result.
    bool cutOrKeep(const RingPiece& piece, CutPieces& cut) {
        const SelfCrossing sc = search_.find(nodes_, piece.start, edges_, piece.clean);
        if (sc.found) {
            cut = cutAtCrossing(nodes_, piece.start, sc, edges_);
            split_ = true;
            return true;
        }
        pending_.push_back(walked(piece.start, checked(piece.start)));
        return false;
    }

    // The piece at start as a loop of its own when it passes every test, else null.
    std::unique_ptr<Contour> checked(std::int32_t start) {
        if (outline_ == nullptr) outline_ = std::make_unique<SourceOutline>(source_, nullptr);
        if (!shapeFits(shapeOf(nodes_, start), outward_, *outline_)) return nullptr;
        // A ring without crossings stays in its own contour.
        std::unique_ptr<Contour> loop = split_ ? std::make_unique<Contour>() : std::move(shell_);
        nodes_.handOver(start, *loop);
        if (outline_->touchedBy(*loop)) return nullptr;
        return loop;
    }

    const Contour& source_;
    std::unique_ptr<Contour> shell_;
    NodeRing& nodes_;
    bool outward_;
    SelfCrossingSearch search_;
    std::unique_ptr<SourceOutline> outline_;
    std::vector<NodeEdge> edges_;
    std::vector<Piece> pending_;
    bool split_ = false;
};

} // namespace

void splitAndValidateNodes(const Contour& source, std::unique_ptr<Contour> shell, NodeRing& nodes,
                           CursorList<Contour>& dest, bool outward) {
    if (nodes.size() == 0) return;
    NodeSplitter(source, std::move(shell), nodes, outward).run(dest);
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
