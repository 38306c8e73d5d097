#include "geometry/ContourOffset.hpp"

#include "geometry/NodeRing.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RingSplice.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vek {

namespace {

// The two forms a raw ring is built in: linked vertex records, or the nodes of a NodeRing
// (a vertex cut out by a crossing is only passed by there).
class VertexBuild {
  public:
    using Handle = Vertex*;
    Handle make(const Vertex& p) { return new Vertex(p.x, p.y, p.z); }
    void link(Handle a, Handle b) { vek::link(a, b); }
    Handle next(Handle h) const { return h->next; }
    const Vertex& at(Handle h) const { return *h; }
    Handle replaceBetween(Handle s, Handle e, const Vertex& p) {
        return vek::replaceBetween(s, e, p);
    }
};

class NodeBuild {
  public:
    using Handle = std::int32_t;
    explicit NodeBuild(NodeRing& ring) : ring_(ring) {}
    Handle make(const Vertex& p) { return ring_.add(p.x, p.y, p.z); }
    void link(Handle a, Handle b) { ring_.link(a, b); }
    Handle next(Handle h) const { return ring_[h].next; }
    Vertex at(Handle h) const { return vertexOf(ring_[h]); }
    Handle replaceBetween(Handle s, Handle e, const Vertex& p) {
        const Handle v = make(p);
        link(s, v);
        link(v, e);
        return v;
    }

  private:
    NodeRing& ring_;
};

// An edge of the source moved along its left normal: its two new ends and the normal's
// angle (rad).
template <typename Handle> struct MovedEdge {
    Handle from;
    Handle to;
    float normal;
};

template <typename Form>
MovedEdge<typename Form::Handle> moveEdge(Form& form, const Vertex& u, const Vertex& n,
                                          float delta) {
    const float phi = edgeNormalAngle(NormalSide::Left, u, n);
    const float dx = delta * std::cos(phi);
    const float dy = delta * std::sin(phi);
    return {form.make(Vertex(u.x + dx, u.y + dy, n.z)), form.make(Vertex(n.x + dx, n.y + dy, n.z)),
            phi};
}

// Steps of at most ARC_STEP over the turn alpha: the smallest n ≥ 2 with n·ARC_STEP ≥
// alpha, made even so that one vertex falls on the corner's bisector.
int arcSteps(float alpha) {
    int n = 2;
    while (static_cast<float>(n) * ARC_STEP < alpha)
        ++n;
    if (n % 2 == 1) ++n;
    return n;
}

// Links the arc round source vertex v between c and g: n − 1 vertices clockwise from the
// arriving edge's normal.
template <typename Form, typename Handle = typename Form::Handle>
void insertArc(Form& form, Handle c, Handle g, const Vertex& v, float delta, float normal,
               float alpha) {
    const int n = arcSteps(alpha);
    const float step =
        static_cast<float>(n) * ARC_STEP > alpha ? alpha / static_cast<float>(n) : ARC_STEP;
    float phi = normal;
    Handle last = c;
    for (int k = 1; k < n; ++k) {
        const Handle a = form.make(arcPoint(v, delta, phi, step));
        form.link(last, a);
        last = a;
    }
    form.link(last, g);
}

// Builds the ring of the left offset of the ring through `source` (in next order); returns
// its start.
template <typename Form, typename Handle = typename Form::Handle>
Handle buildRing(Form& form, const std::vector<Vertex*>& source, float delta) {
    const int count = static_cast<int>(source.size());
    const auto first = moveEdge(form, *source[0], *source[1 % count], delta);
    Handle start = first.from;
    form.link(first.from, first.to);
    Handle s = first.from;
    Handle c = first.to;
    float arrivingNormal = first.normal;
    for (int k = 1; k <= count; ++k) {
        const bool last = k == count;
        const Vertex& v = *source[k % count];
        Handle g;
        Handle j;
        float leavingNormal = 0;
        if (!last) {
            const auto e = moveEdge(form, v, *source[(k + 1) % count], delta);
            g = e.from;
            j = e.to;
            leavingNormal = e.normal;
            form.link(g, j);
        } else {
            g = start;
            j = form.next(start);
        }
        form.link(c, g);
        const Vector3 arriving = vectorBetween(form.at(s), form.at(c));
        const Vector3 leaving = vectorBetween(form.at(g), form.at(j));
        if (isRightTurn(arriving, leaving)) {
            const float alpha = angleBetween(arriving, leaving);
            if (alpha > ARC_STEP) insertArc(form, c, g, v, delta, arrivingNormal, alpha);
        } else {
            Vertex m;
            if (segmentIntersection(form.at(c), form.at(s), form.at(g), form.at(j), m)) {
                // c and g (start, on the last edge) give way to the crossing.
                const Handle cut = form.replaceBetween(s, j, m);
                if (last) start = cut;
                g = cut;
            }
        }
        if (!last) {
            form.link(j, start);
            s = g;
            c = j;
            arrivingNormal = leavingNormal;
        }
    }
    return start;
}

// Builds the raw ring of c at d in `form` (the caller turns it back when d < 0); false when
// c has no offset ring.
template <typename Form, typename Handle = typename Form::Handle>
bool buildOffset(Form& form, const Contour& c, float d, Handle& start) {
    if (c.isOpen || c.start == nullptr || !std::isfinite(d)) return false;
    // One walk finds whether the ring closes, how many vertices it has and their order.
    std::vector<Vertex*> source;
    Vertex* v = c.start;
    do {
        source.push_back(v);
        v = v->next;
        if (v == nullptr) return false;
    } while (v != c.start);
    if (source.size() < 3) return false;
    // Outward the ring is offset the other way round, from the same start.
    if (d < 0) std::reverse(source.begin() + 1, source.end());
    start = buildRing(form, source, std::fabs(d));
    return true;
}

} // namespace

std::unique_ptr<Contour> offsetRing(const Contour& c, float d) {
    VertexBuild form;
    Vertex* start = nullptr;
    if (!buildOffset(form, c, d, start)) return nullptr;
    auto ring = std::make_unique<Contour>();
    ring->setRing(start);
    if (d < 0) ring->reverse();
    ring->reset();
    return ring;
}

bool offsetNodes(const Contour& c, float d, NodeRing& ring) {
    NodeBuild form(ring);
    std::int32_t start = 0;
    if (!buildOffset(form, c, d, start)) return false;
    ring.setStart(start);
    if (d < 0) ring.reverse();
    return true;
}

} // namespace vek
