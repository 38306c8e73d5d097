/*
 * Walks, measures, reverses and copies a doubly linked chain of vertices, which the destructor
 * frees. next() hands out the vertices from head to tail through the cursor and the armed flag, so
 * a fresh walk needs reset(). Reversing and copying build new vertices from the coordinates.
 */
#include "base/Path.hpp"

namespace vek {

Path::Path(Vertex* first) : head(first), cursor(first) { tail = last(); }

Path::~Path() {
    Vertex* v = head;
    while (v != nullptr) {
        Vertex* n = v->next;
        delete v;
        v = n;
    }
}

// The first call after arming gives the head. With three vertices the fourth call gives null and
// false, as do later ones until reset().
bool Path::next(Vertex*& out) {
    if (armed) {
        armed = false;
        cursor = head;
        out = head;
        return head != nullptr;
    }
    if (cursor == nullptr || cursor->next == nullptr) {
        out = nullptr;
        return false;
    }
    cursor = cursor->next;
    out = cursor;
    return true;
}

Vertex* Path::last() const {
    Vertex* v = head;
    while (v != nullptr && v->next != nullptr) v = v->next;
    return v;
}

int Path::vertexCount() const {
    int n = 0;
    for (Vertex* v = head; v != nullptr; v = v->next) ++n;
    return n;
}

// Puts a copy of each vertex in front of the last, so A-B-C becomes C-B-A. Pointers to the old
// vertices dangle afterwards.
void Path::reverseInPlace() {
    Vertex* newHead = nullptr;
    Vertex* newTail = nullptr;
    for (Vertex* v = head; v != nullptr; v = v->next) {
        auto* copy = new Vertex(v->x, v->y, v->z);
        copy->next = newHead;
        if (newHead != nullptr) newHead->prev = copy;
        else newTail = copy;
        newHead = copy;
    }
    Vertex* v = head;
    while (v != nullptr) {
        Vertex* n = v->next;
        delete v;
        v = n;
    }
    head = cursor = newHead;
    tail = newTail;
    armed = true;
}

Path* Path::deepCopy() const {
    Vertex* first = nullptr;
    Vertex* lastCopy = nullptr;
    for (Vertex* v = head; v != nullptr; v = v->next) {
        auto* copy = new Vertex(v->x, v->y, v->z);
        if (first == nullptr) first = copy;
        else {
            lastCopy->next = copy;
            copy->prev = lastCopy;
        }
        lastCopy = copy;
    }
    // The constructor finds the tail and leaves the copy armed, wherever this path's own walk
    // stands.
    auto* p = new Path(first);
    p->assigned = assigned;
    p->nearerEnd = nearerEnd;
    p->eligible = eligible;
    p->islandIndex = islandIndex;
    p->sequenceNumber = sequenceNumber;
    return p;
}

} // namespace vek
