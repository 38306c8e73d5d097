/*
 * Orders contours by repeatedly choosing the one nearest to the current point, and moves the start
 * of a contour to its vertex nearest that point. A step begins with beginStep, which records the
 * point that choose then measures from; take fixes the chosen contour. Open chains are walked at
 * once, while closed rings are ruled out by their boxes where possible and get their start later,
 * in settle, by replaying the recorded points. settleRemaining does this for rings that were not
 * taken.
 */
#include "output/ContourTour.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vek {

namespace {

// The bounding-box distance is exact in double; a distance2D in single precision is within
// a few units in the last place of the true distance, far inside these allowances (the
// absolute one covers squares that underflow).
constexpr double BOUND_RELATIVE = 1e-5;
constexpr double BOUND_ABSOLUTE = 1e-9; // mm

} // namespace

// Walks from the current start and returns the smallest distance, or FAR with the start unchanged
// when no vertex is nearer than that. The strict comparison lets the first of several equally near
// vertices win, so the result can depend on where the walk began.
float turnTowardNearest(Contour& contour, const Vertex& c) {
    float best = FAR;
    Vertex* first = contour.start;
    for (Vertex* v = first; v != nullptr;) {
        const float d = distance2D(c, *v);
        if (d < best) {
            best = d;
            contour.start = v;
        }
        v = v->next;
        if (v == first) break;
    }
    return best;
}

// Rings keep the order of the list, so an index from choose counts for both. The contours and
// their vertices must outlive this object, which holds pointers to them.
ContourTour::ContourTour(const std::vector<Contour*>& contours) {
    rings_.reserve(contours.size());
    for (Contour* c : contours)
        rings_.push_back(makeRing(c));
    bounds_.resize(rings_.size());
}

ContourTour::Ring ContourTour::makeRing(Contour* contour) {
    Ring ring;
    ring.contour = contour;
    Vertex* first = contour->start;
    for (Vertex* v = first; v != nullptr;) {
        // The order of this list stays fixed while the contour's start moves, so an index keeps
        // naming the same vertex.
        ring.vertices.push_back(v);
        v = v->next;
        if (v == first) {
            ring.closed = true;
            break;
        }
    }
    for (const Vertex* v : ring.vertices) {
        if (!std::isfinite(v->x) || !std::isfinite(v->y)) continue;
        if (!ring.hasBox) {
            ring.minX = ring.maxX = v->x;
            ring.minY = ring.maxY = v->y;
            ring.hasBox = true;
        } else {
            ring.minX = std::min<double>(ring.minX, v->x);
            ring.maxX = std::max<double>(ring.maxX, v->x);
            ring.minY = std::min<double>(ring.minY, v->y);
            ring.maxY = std::max<double>(ring.maxY, v->y);
        }
    }
    return ring;
}

void ContourTour::beginStep(const Vertex& c) {
    points_.emplace_back(c.x, c.y, c.z);
    for (Ring& ring : rings_) {
        // An open chain cannot wait: its walk runs from the current start to the end, so vertices
        // before a moved start are out of reach in later steps.
        if (ring.ordered || ring.closed) continue;
        ring.walkedDistance = turnTowardNearest(*ring.contour, c);
        ring.settledSteps = static_cast<int>(points_.size());
    }
}

double ContourTour::lowerBound(const Ring& ring, const Vertex& c) {
    if (!ring.hasBox) return std::numeric_limits<double>::infinity();
    // A term is positive only outside the box. For a box from 10 to 20 in x and 0 to 5 in y, the
    // point (7, 9) gives dx = 3, dy = 4 and a bound just under 5.
    const double dx = std::max({ring.minX - c.x, c.x - ring.maxX, 0.0});
    const double dy = std::max({ring.minY - c.y, c.y - ring.maxY, 0.0});
    return std::sqrt(dx * dx + dy * dy) * (1 - BOUND_RELATIVE) - BOUND_ABSOLUTE;
}

// Distances 5, 3, 3, 4 give distance 3, count 2 and index 1: the first of the equals is kept and
// the count tells that there was a tie.
ContourTour::Nearest ContourTour::nearestVertex(const Ring& ring, const Vertex& c) {
    Nearest n;
    for (int i = 0; i < static_cast<int>(ring.vertices.size()); ++i) {
        const float d = distance2D(c, *ring.vertices[i]);
        if (d < n.distance) {
            n.distance = d;
            n.count = 1;
            n.index = i;
        } else if (d == n.distance && n.count > 0) {
            ++n.count;
        }
    }
    return n;
}

int ContourTour::firstNearestFrom(const Ring& ring, int from, const Vertex& c) {
    const Nearest n = nearestVertex(ring, c);
    if (n.count == 0) return from;
    const int size = static_cast<int>(ring.vertices.size());
    for (int k = 0; k < size; ++k) {
        // Wraps round the ring as the linked walk does: with 4 vertices and from = 3 the order is
        // 3, 0, 1, 2.
        const int i = (from + k) % size;
        if (distance2D(c, *ring.vertices[i]) == n.distance) return i;
    }
    return from;
}

ContourTour::Choice ContourTour::choose() {
    const Vertex& c = points_.back();
    // The contour with the nearest box gives a bound that every winner must reach.
    int probe = -1;
    for (std::size_t i = 0; i < rings_.size(); ++i) {
        const Ring& ring = rings_[i];
        if (ring.ordered || !ring.closed) continue;
        bounds_[i] = lowerBound(ring, c);
        if (probe < 0 || bounds_[i] < bounds_[probe]) probe = static_cast<int>(i);
    }
    double bound = FAR;
    if (probe >= 0) bound = std::min<double>(bound, nearestVertex(rings_[probe], c).distance);

    Choice choice;
    for (std::size_t i = 0; i < rings_.size(); ++i) {
        const Ring& ring = rings_[i];
        if (ring.ordered) continue;
        float d = ring.walkedDistance;
        if (ring.closed) {
            // With a bound of 4, a ring whose box is at least 6 away is skipped without a look at
            // its vertices. Equality passes, so that a tie still goes to the contour that comes
            // first in the list.
            if (!(bounds_[i] <= bound)) continue;
            d = nearestVertex(ring, c).distance;
        }
        if (d < choice.distance) {
            choice.distance = d;
            choice.index = static_cast<int>(i);
        }
    }
    return choice;
}

void ContourTour::settle(Ring& ring) {
    const int steps = static_cast<int>(points_.size());
    if (!ring.closed || ring.settledSteps >= steps) return;
    int from = steps;
    int start = ring.startIndex;
    // Searches backward for the latest point with a single nearest vertex, since that vertex
    // becomes the start whatever the start was before. With steps 3 to 5 pending, a tie at 5 and a
    // single nearest at 4, step 3 needs no work.
    for (; from > ring.settledSteps; --from) {
        const Nearest n = nearestVertex(ring, points_[from - 1]);
        if (n.count == 1) {
            start = n.index;
            break;
        }
    }
    // The steps after that point were ties, which the previous start decides, so they are replayed
    // in order.
    for (int step = from + 1; step <= steps; ++step)
        start = firstNearestFrom(ring, start, points_[step - 1]);
    ring.startIndex = start;
    ring.settledSteps = steps;
    ring.contour->start = ring.vertices[start];
}

void ContourTour::take(int index) {
    Ring& ring = rings_[index];
    // Settled before it is marked, so the start reflects the points up to this step; later steps
    // pass over an ordered ring.
    settle(ring);
    ring.ordered = true;
}

void ContourTour::settleRemaining() {
    for (Ring& ring : rings_)
        if (!ring.ordered) settle(ring);
}

} // namespace vek
