/*
 * Clips two closed rings against each other in integer grid coordinates, keeps the piece of
 * greatest area and turns it back into a contour in millimetres; both inputs are only read.
 */
#include "geometry/RegionOverlap.hpp"

#include "geometry/ClipperGrid.hpp"
#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/RingSplice.hpp"

#include <cmath>

namespace vek {

namespace {

using clipper::GRID_PER_MM;
using clipper::ringPath;

} // namespace

std::unique_ptr<Contour> largestOverlap(const Contour& a, const Contour& b) {
    if (a.start == nullptr || b.start == nullptr || a.isOpen || b.isOpen) return nullptr;
    ClipperLib::Clipper clipper;
    clipper.AddPath(ringPath(a), ClipperLib::ptSubject, true);
    clipper.AddPath(ringPath(b), ClipperLib::ptClip, true);
    ClipperLib::Paths pieces;
    clipper.Execute(ClipperLib::ctIntersection, pieces, ClipperLib::pftNonZero,
                    ClipperLib::pftNonZero);
    const ClipperLib::Path* largest = nullptr;
    double largestArea = 0;
    for (const ClipperLib::Path& p : pieces) {
        const double area = ClipperLib::Area(p);
        // Area is signed by orientation, hence the absolute value. The strict comparison starting
        // from 0 drops pieces without area, and of two equal pieces the first stays.
        if (std::fabs(area) > largestArea && p.size() >= 3) {
            largest = &p;
            largestArea = std::fabs(area);
        }
    }
    if (largest == nullptr) return nullptr;
    const float z = a.start->z;
    RingBuilder ring;
    for (const ClipperLib::IntPoint& q : *largest)
        ring.add(static_cast<float>(static_cast<double>(q.X) / GRID_PER_MM),
                 static_cast<float>(static_cast<double>(q.Y) / GRID_PER_MM), z);
    std::unique_ptr<Contour> c = ring.close();
    c->classification = a.classification;
    c->roundVertices(4);
    // The direction is compared after rounding, on the vertices the caller will receive.
    if (isCounterClockwise(c.get()) != isCounterClockwise(&a)) c->reverse();
    return c;
}

} // namespace vek
