#include "geometry/RegionOverlap.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/ContourWalk.hpp"

#include <polyclipping/clipper.hpp>

#include <cmath>

namespace vek {

namespace {

// Grid steps per mm: the 4-decimal rounding of contour vertices.
constexpr double GRID_PER_MM = 10000.0;

ClipperLib::Path toPath(const Contour& c) {
    ClipperLib::Path path;
    forEachVertex(c, [&](const Vertex& v) {
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(v.x * GRID_PER_MM)),
                          static_cast<ClipperLib::cInt>(std::llround(v.y * GRID_PER_MM)));
    });
    return path;
}

} // namespace

std::unique_ptr<Contour> largestOverlap(const Contour& a, const Contour& b) {
    if (a.start == nullptr || b.start == nullptr || a.isOpen || b.isOpen) return nullptr;
    ClipperLib::Clipper clipper;
    clipper.AddPath(toPath(a), ClipperLib::ptSubject, true);
    clipper.AddPath(toPath(b), ClipperLib::ptClip, true);
    ClipperLib::Paths pieces;
    clipper.Execute(ClipperLib::ctIntersection, pieces, ClipperLib::pftNonZero,
                    ClipperLib::pftNonZero);
    const ClipperLib::Path* largest = nullptr;
    double largestArea = 0;
    for (const ClipperLib::Path& p : pieces) {
        const double area = ClipperLib::Area(p);
        if (std::fabs(area) > largestArea && p.size() >= 3) {
            largest = &p;
            largestArea = std::fabs(area);
        }
    }
    if (largest == nullptr) return nullptr;
    auto c = std::make_unique<Contour>();
    const float z = a.start->z;
    Vertex* first = nullptr;
    Vertex* last = nullptr;
    for (const ClipperLib::IntPoint& q : *largest) {
        auto* v = new Vertex(static_cast<float>(static_cast<double>(q.X) / GRID_PER_MM),
                             static_cast<float>(static_cast<double>(q.Y) / GRID_PER_MM), z);
        if (first == nullptr) {
            first = v;
        } else {
            last->next = v;
            v->prev = last;
        }
        last = v;
    }
    last->next = first;
    first->prev = last;
    c->setRing(first);
    c->classification = a.classification;
    c->roundVertices(4);
    if (isCounterClockwise(c.get()) != isCounterClockwise(&a)) c->reverse();
    return c;
}

} // namespace vek
