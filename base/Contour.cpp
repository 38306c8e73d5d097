/*
 * Walks, measures, copies and frees chains of linked vertices, closed or open. Closed-ring loops
 * end on returning to start, open ones at a null next. The cursor walk keeps its place in the
 * contour, so two interleaved walks would disturb each other; the other loops use local pointers.
 */
#include "base/Contour.hpp"

#include <cmath>

namespace vek {

Contour::~Contour() {
    Vertex* v = start;
    // An open chain may have been entered in its middle (path ordering turns the start of
    // every contour): its vertices run from the head, the one without prev.
    if (isOpen && v != nullptr)
        while (v->prev != nullptr && v->prev != start) v = v->prev;
    const Vertex* first = v;
    // next is read before the delete, since the vertex is gone afterwards.
    while (v != nullptr) {
        Vertex* n = v->next;
        delete v;
        v = (n == first) ? nullptr : n;
    }
}

void Contour::setRing(Vertex* v) {
    start = cursor = v;
    armed = true;
    visited = false;
}

void Contour::reset() {
    armed = true;
    cursor = start;
    visited = false;
}

// On a ring a, b, c the calls give a, b, c with true, then a with false. Another call without
// reset would continue at b.
bool Contour::next(Vertex*& out) {
    if (start == nullptr) {
        out = nullptr;
        return false;
    }
    if (armed) {
        out = start;
        cursor = start;
        armed = false;
        return true;
    }
    if (cursor == nullptr || cursor->next == nullptr) {
        out = nullptr;
        return false;
    }
    cursor = cursor->next;
    out = cursor;
    return cursor != start;
}

// An open chain entered in its middle is counted from start to its tail only.
int Contour::vertexCount() const {
    int n = 0;
    for (Vertex* v = start; v != nullptr; v = (v->next == start) ? nullptr : v->next) ++n;
    return n;
}

void Contour::reverse() {
    if (isOpen || start == nullptr) return;
    Vertex* v = start;
    do {
        Vertex* n = v->next;
        v->next = v->prev;
        v->prev = n;
        // After the swap the old successor sits in prev, so the walk continues through n. Ring a,
        // b, c becomes a, c, b.
        v = n;
    } while (v != nullptr && v != start);
}

// Planar length without z, closing edge included: a 2 by 3 rectangle gives 10.
float Contour::perimeter() const {
    float sum = 0;
    for (Vertex* v = start; v != nullptr && v->next != nullptr;) {
        const float dx = v->next->x - v->x;
        const float dy = v->next->y - v->y;
        sum += std::sqrt(dx * dx + dy * dy);
        v = v->next;
        if (v == start) break;
    }
    return sum;
}

void Contour::roundVertices(float n) {
    for (Vertex* v = start; v != nullptr; v = (v->next == start) ? nullptr : v->next)
        v->roundTo(n);
}

// islandIndex, sequenceNumber and area keep their defaults in the copy.
Contour* Contour::deepCopy() const {
    auto* c = new Contour();
    c->classification = classification;
    c->isOpen = isOpen;
    c->sourceFacet = sourceFacet;
    Vertex* first = nullptr;
    Vertex* last = nullptr;
    for (Vertex* v = start; v != nullptr; v = (v->next == start) ? nullptr : v->next) {
        auto* copy = new Vertex(v->x, v->y, v->z);
        if (first == nullptr) first = copy;
        else {
            last->next = copy;
            copy->prev = last;
        }
        last = copy;
    }
    if (first != nullptr && !isOpen) {
        last->next = first;
        first->prev = last;
    }
    c->setRing(first);
    return c;
}

// Needs a non-null start; a, b, c with d becomes a, d, b, c.
void Contour::insertAfterStart(Vertex* v) {
    Vertex* after = start->next;
    start->next = v;
    v->prev = start;
    v->next = after;
    if (after != nullptr) after->prev = v;
}

} // namespace vek
