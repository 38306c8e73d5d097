#include "model/SlicerLinearChain.hpp"

#include "model/Slicer.hpp"
#include "model/SlicerParts.hpp"

namespace vek {

namespace {

bool holds(const CursorList<Vertex>& list, const Vertex* v) {
    for (const Vertex& e : list)
        if (&e == v) return true;
    return false;
}

// Moves v from the cut points to the discard list (once, even if it is there already).
void discard(CursorList<Vertex>& points, CursorList<Vertex>& discarded, Vertex* v) {
    points.remove(v);
    if (!holds(discarded, v)) discarded.append(v);
}

// v joins a chain: it leaves the cut points and, if its segment was discarded at its
// other end, the discard list too.
void claim(CursorList<Vertex>& points, CursorList<Vertex>& discarded, Vertex* v) {
    points.remove(v);
    discarded.remove(v);
}

// Grows the chain from a at its end; returns the final end, and whether it came back to a.
Vertex* extendChain(CursorList<Vertex>& points, CursorList<Vertex>& discarded, Vertex* a,
                    Vertex* end, bool& closed) {
    for (;;) {
        if (end->equal(*a)) {
            closed = true;
            return end;
        }
        bool extended = false;
        Vertex* newEnd = nullptr;
        while (Vertex* m = points.findEqual(*end)) {
            Vertex* c = m->next;
            if (c->notEqual(*end) && c->notEqual(*end->prev) && !extended) {
                end->next = c;
                c->prev = end;
                claim(points, discarded, c);
                discard(points, discarded, m);
                newEnd = c;
                extended = true;
            } else {
                discard(points, discarded, m);
            }
        }
        if (!extended) {
            closed = false;
            return end;
        }
        end = newEnd;
    }
}

} // namespace

void chainLayerLinear(Layer& layer) {
    CursorList<Vertex>& points = layer.cutPoints;
    CursorList<Vertex> discarded;
    points.reset();
    Vertex* a = nullptr;
    while (points.count() > 0 && points.next(a)) {
        Vertex* b = a->next;
        if (b->equal(*a)) {
            discard(points, discarded, a);
            discard(points, discarded, b);
            points.reset();
            continue;
        }
        a->next = b;
        b->prev = a;
        claim(points, discarded, a);
        claim(points, discarded, b);
        bool closed = false;
        Vertex* end = extendChain(points, discarded, a, b, closed);
        if (closed) {
            end->prev->next = a;
            a->prev = end->prev;
            delete end;
        } else {
            end->next = nullptr;
            a->prev = nullptr;
        }
        points.reset();
        while (Vertex* m = points.findEqual(*a)) {
            discard(points, discarded, m);
            points.reset();
        }
        layer.contours.append(makeSliceContour(a, closed));
        points.reset();
    }
    layer.contours.reset();
}

} // namespace vek
