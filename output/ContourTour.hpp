#pragma once

#include "base/Contour.hpp"
#include "base/Vertex.hpp"
#include "geometry/Primitives.hpp"

#include <vector>

namespace vek {

// Walks a contour from its start (along next, until start comes round again or the chain
// ends) and makes the first vertex at the strictly smallest distance from c, below FAR,
// its new start. Returns that distance, FAR when no vertex qualifies.
float turnTowardNearest(Contour& contour, const Vertex& c);

// The contour side of the tour: at every step the nearest unordered contour, where every
// unordered contour's start is turned toward the tool as turnTowardNearest would turn it.
//
// The distance of a contour (its nearest vertex) does not depend on its start, so a step
// bounds every contour by its bounding box and measures only those that can still win.
// The start does depend on the history when several vertices tie for the nearest; it is
// brought up to date only when it is needed (the contour is taken, or the tour stops): the
// last step with a single nearest vertex fixes it, and the steps after that are replayed.
class ContourTour {
  public:
    // The contours in list order; their rings must not change while the tour runs.
    explicit ContourTour(const std::vector<Contour*>& contours);

    // Opens a step with the tool at c.
    void beginStep(const Vertex& c);

    struct Choice {
        int index = -1; // into the contours given; -1 when no contour qualifies
        float distance = FAR;
    };
    // The first unordered contour in list order at the strictly smallest distance.
    Choice choose();

    // Marks a contour ordered, its start turned through the current step.
    void take(int index);
    // Turns the start of every contour still unordered through the current step.
    void settleRemaining();

  private:
    struct Ring {
        Contour* contour = nullptr;
        std::vector<Vertex*> vertices; // ring order from the start the tour began with
        bool closed = false;           // else turned by a full walk at every step
        bool ordered = false;
        double minX = 0, maxX = 0, minY = 0, maxY = 0; // finite vertices only
        bool hasBox = false;
        int settledSteps = 0;       // steps already applied to the start
        int startIndex = 0;         // the start after those steps
        float walkedDistance = FAR; // this step's distance of a ring that is not closed
    };
    struct Nearest {
        float distance = FAR;
        int count = 0;  // vertices at that distance
        int index = -1; // the first of them in vertex order
    };

    static Ring makeRing(Contour* contour);
    static Nearest nearestVertex(const Ring& ring, const Vertex& c);
    static int firstNearestFrom(const Ring& ring, int from, const Vertex& c);
    static double lowerBound(const Ring& ring, const Vertex& c);
    void settle(Ring& ring);

    std::vector<Ring> rings_;
    std::vector<Vertex> points_; // the tool position of every step so far
    std::vector<double> bounds_; // scratch of choose()
};

} // namespace vek
