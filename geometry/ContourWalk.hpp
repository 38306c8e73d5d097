#pragma once

#include "base/Contour.hpp"

namespace vek {

// Walks over the vertices and edges of a contour by next links from start. A closed ring
// is walked until start comes round again; an open chain (or a ring broken by a missing
// link) until its tail, never past it.

template <typename F> void forEachVertex(const Contour& c, F&& f) {
    Vertex* v = c.start;
    while (v != nullptr) {
        Vertex* n = v->next;
        f(*v);
        v = n == c.start ? nullptr : n;
    }
}

// f(u, next(u)) for every edge: all edges of a ring, the edges up to the tail of a chain.
template <typename F> void forEachEdge(const Contour& c, F&& f) {
    Vertex* u = c.start;
    if (u == nullptr) return;
    do {
        Vertex* n = u->next;
        if (n == nullptr) return;
        f(*u, *n);
        u = n;
    } while (u != c.start);
}

// True when the next links lead from start round to start again.
inline bool isClosedRing(const Contour& c) {
    if (c.start == nullptr) return false;
    for (Vertex* v = c.start->next; v != nullptr; v = v->next)
        if (v == c.start) return true;
    return false;
}

} // namespace vek
