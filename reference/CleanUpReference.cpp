/*
 * Thins closed rings by cutting out vertices that lie nearly on the line between their neighbours.
 * The three public passes differ only in the flatness test they hand to removeVertices, which
 * walks the ring once. A vertex goes only if it and the ones already removed beside it all pass
 * the test against the new edge, so small deviations cannot add up unnoticed.
 */
#include "reference/CleanUpReference.hpp"

#include "base/Constants.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RingSplice.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vek::reference {

namespace {

constexpr int MIN_RING_VERTICES = 3;

// True when every vertex w of `removed` satisfies flat(s, w, q).
template <typename Flat>
bool allFlat(const std::vector<Vertex>& removed, const Vertex& s, const Vertex& q, Flat flat) {
    return std::all_of(removed.begin(), removed.end(),
                       [&](const Vertex& w) { return flat(s, w, q); });
}

template <typename Flat> void removeVertices(Contour& c, Flat flat) {
    if (c.isOpen || c.start == nullptr || !isClosedRing(c)) return;
    const int initial = c.vertexCount();
    int n = initial;
    Vertex* const first = c.start;
    Vertex* s = first;
    Vertex* r = first->next;
    std::vector<Vertex> run;     // removed since s was kept (copies)
    std::vector<Vertex> leading; // removed before the first vertex was kept
    bool keptAny = false;
    for (int step = 0; step < initial; ++step) {
        Vertex* q = r->next;
        const bool last = r == first;
        // When the first vertex is reached last, the new edge from s to q also spans the vertices
        // removed right after it, so those in leading are tested too.
        if (flat(*s, *r, *q) && allFlat(run, *s, *q, flat) &&
            (!last || allFlat(leading, *s, *q, flat))) {
            // A ring of three ends the whole pass, so a triangle is never broken.
            if (n <= MIN_RING_VERTICES) return;
            // The start moves first, so that a cursor on r gets a vertex still in the ring.
            if (r == c.start) c.start = q;
            if (c.cursor == r) c.cursor = c.start;
            run.emplace_back(r->x, r->y, r->z);
            cutOutBetween(s, q);
            --n;
        } else {
            if (!keptAny) leading = run;
            keptAny = true;
            run.clear();
            s = r;
        }
        if (last) return;
        r = q;
    }
}

bool straightAt(const Vertex& t, const Vertex& s, const Vertex& q, float limit) {
    const float a = (q.y - s.y) / (q.x - s.x);
    const float b = (t.y - s.y) / (t.x - s.x);
    // Negated so that NaN counts as straight: if s coincides with t or q, the slope is 0/0 and the
    // vertex goes.
    return !(std::fabs(std::atan(a) - std::atan(b)) >= limit);
}

} // namespace

void removeFlatVertices(Contour& c, float tol) {
    removeVertices(c, [tol](const Vertex& s, const Vertex& r, const Vertex& q) {
        return pointLineDistance(q, s, r) < tol;
    });
}

void removeStraightVertices(Contour& c, float degrees) {
    const float limit = degrees * RADIANS_PER_DEGREE;
    removeVertices(c, [limit](const Vertex& t, const Vertex& s, const Vertex& q) {
        return straightAt(t, s, q, limit);
    });
}

void removeStraightVertices(Contour& c, float degrees, float maxDeviation) {
    const float limit = degrees * RADIANS_PER_DEGREE;
    removeVertices(c, [limit, maxDeviation](const Vertex& t, const Vertex& s, const Vertex& q) {
        return straightAt(t, s, q, limit) && pointLineDistance(t, q, s) < maxDeviation;
    });
}

} // namespace vek::reference
