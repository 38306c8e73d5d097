#include "geometry/ContourOffset.hpp"

#include "geometry/ContourWalk.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RingSplice.hpp"

#include <cmath>
#include <vector>

namespace vek {

namespace {

// An edge of the source moved along its left normal: its two new ends and the normal's
// angle (rad).
struct MovedEdge {
    Vertex* from;
    Vertex* to;
    float normal;
};

MovedEdge moveEdge(const Vertex& u, const Vertex& n, float delta) {
    const float phi = edgeNormalAngle(NormalSide::Left, u, n);
    const float dx = delta * std::cos(phi);
    const float dy = delta * std::sin(phi);
    return {new Vertex(u.x + dx, u.y + dy, n.z), new Vertex(n.x + dx, n.y + dy, n.z), phi};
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
void insertArc(Vertex* c, Vertex* g, const Vertex& v, float delta, float normal, float alpha) {
    const int n = arcSteps(alpha);
    const float step =
        static_cast<float>(n) * ARC_STEP > alpha ? alpha / static_cast<float>(n) : ARC_STEP;
    float phi = normal;
    Vertex* last = c;
    for (int k = 1; k < n; ++k) {
        Vertex* a = arcPoint(v, delta, phi, step);
        link(last, a);
        last = a;
    }
    link(last, g);
}

// Builds the ring of the left offset of the ring through `source` (in next order).
Vertex* buildRing(const std::vector<Vertex*>& source, float delta) {
    const int count = static_cast<int>(source.size());
    MovedEdge first = moveEdge(*source[0], *source[1 % count], delta);
    Vertex* start = first.from;
    link(first.from, first.to);
    Vertex* s = first.from;
    Vertex* c = first.to;
    float arrivingNormal = first.normal;
    for (int k = 1; k <= count; ++k) {
        const bool last = k == count;
        const Vertex& v = *source[k % count];
        Vertex* g;
        Vertex* j;
        float leavingNormal = 0;
        if (!last) {
            const MovedEdge e = moveEdge(v, *source[(k + 1) % count], delta);
            g = e.from;
            j = e.to;
            leavingNormal = e.normal;
            link(g, j);
        } else {
            g = start;
            j = start->next;
        }
        link(c, g);
        const Vector3 arriving = vectorBetween(*s, *c);
        const Vector3 leaving = vectorBetween(*g, *j);
        if (isRightTurn(arriving, leaving)) {
            const float alpha = angleBetween(arriving, leaving);
            if (alpha > ARC_STEP) insertArc(c, g, v, delta, arrivingNormal, alpha);
        } else {
            Vertex m;
            if (segmentIntersection(*c, *s, *g, *j, m)) {
                // c and g (start, on the last edge) give way to the crossing.
                Vertex* cut = replaceBetween(s, j, m);
                if (last) start = cut;
                g = cut;
            }
        }
        if (!last) {
            link(j, start);
            s = g;
            c = j;
            arrivingNormal = leavingNormal;
        }
    }
    return start;
}

} // namespace

std::unique_ptr<Contour> offsetRing(Contour& c, float d) {
    if (c.isOpen || c.start == nullptr || !std::isfinite(d) || !isClosedRing(c)) return nullptr;
    if (c.vertexCount() < 3) return nullptr;
    const bool outward = d < 0;
    const float delta = std::fabs(d);
    if (outward) c.reverse();
    std::vector<Vertex*> source;
    forEachVertex(c, [&](Vertex& v) { source.push_back(&v); });
    auto ring = std::make_unique<Contour>();
    ring->setRing(buildRing(source, delta));
    if (outward) {
        c.reverse();
        ring->reverse();
    }
    ring->reset();
    return ring;
}

} // namespace vek
