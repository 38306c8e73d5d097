#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "base/Vertex.hpp"

#include <memory>

namespace vek {

// Splicing of linked rings, and the one way to free what a splice leaves over. A ring (or
// an open chain from its head) is owned by exactly one contour; a vertex or ring that no
// contour holds yet is held by a std::unique_ptr or freed here.

// b follows a.
inline void link(Vertex* a, Vertex* b) {
    a->next = b;
    b->prev = a;
}

// Frees the ring or open chain entered at `start` (a chain from its head); null is nothing.
inline void disposeRing(Vertex* start) {
    Contour owner;
    owner.start = start;
}

// Frees the vertices strictly between s and e (by next) and links s to e: the run between
// them is cut out of the ring.
inline void cutOutBetween(Vertex* s, Vertex* e) {
    for (Vertex* v = s->next; v != e;) {
        Vertex* n = v->next;
        delete v;
        v = n;
    }
    link(s, e);
}

// Replaces the vertices strictly between s and e by one new vertex at p; returns it.
inline Vertex* replaceBetween(Vertex* s, Vertex* e, const Vertex& p) {
    cutOutBetween(s, e);
    auto* v = new Vertex(p.x, p.y, p.z);
    link(s, v);
    link(v, e);
    return v;
}

// A new contour owning the ring entered at `start`.
inline std::unique_ptr<Contour> contourOwning(Vertex* start) {
    auto c = std::make_unique<Contour>();
    c->setRing(start);
    return c;
}

// Gives `to` the ring of `from` (left without one), freeing the ring `to` held.
inline void moveRing(Contour& to, Contour& from) {
    disposeRing(to.start);
    to.setRing(from.start);
    from.releaseRing();
}

// Builds a closed ring point by point. The chain built so far is freed with the builder
// unless close() hands it to a contour.
class RingBuilder {
  public:
    RingBuilder() = default;
    ~RingBuilder() { disposeRing(first_); }
    RingBuilder(const RingBuilder&) = delete;
    RingBuilder& operator=(const RingBuilder&) = delete;

    void add(float x, float y, float z) {
        auto* v = new Vertex(x, y, z);
        if (first_ == nullptr)
            first_ = v;
        else
            link(last_, v);
        last_ = v;
    }
    // A new contour owning the ring closed from the last point to the first; null without
    // any point.
    std::unique_ptr<Contour> close() {
        if (first_ == nullptr) return nullptr;
        link(last_, first_);
        std::unique_ptr<Contour> c = contourOwning(first_);
        first_ = last_ = nullptr;
        return c;
    }

  private:
    Vertex* first_ = nullptr;
    Vertex* last_ = nullptr;
};

// Takes e out of the list: the caller owns it.
template <typename T> std::unique_ptr<T> takeOut(CursorList<T>& list, T* e) {
    list.remove(e);
    return std::unique_ptr<T>(e);
}

// Takes c out of the list and frees the record, but not its ring: the ring's vertices now
// belong to the rings they were spliced into.
inline void dropRecordKeepingRing(CursorList<Contour>& list, Contour* c) {
    takeOut(list, c)->releaseRing();
}

} // namespace vek
