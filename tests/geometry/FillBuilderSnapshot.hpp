#pragma once

// Exact pictures of what a fill step left in a layer's lists, to compare two runs (the plain
// and the indexed search) element for element, and small geometry helpers for the fill
// tests.

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "base/Path.hpp"
#include "geometry/FillForms.hpp"
#include "reference/FillReference.hpp"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

namespace vek::test {

// The two forms of the fill's searches: the plain reference forms and the indexed ones.
inline const FillForms* plainForms() {
    return &reference::fillForms();
}
inline constexpr const FillForms* INDEXED_FORMS = nullptr;

struct PointSnapshot {
    float x, y, z;
    std::int32_t tag;
    bool operator==(const PointSnapshot& o) const {
        // Bit-for-bit equal floats (NaN included), not merely close ones.
        return same(x, o.x) && same(y, o.y) && same(z, o.z) && tag == o.tag;
    }
    static bool same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
};

struct ContourSnapshot {
    std::int32_t classification;
    bool isOpen;
    std::vector<PointSnapshot> points; // from start, in next order
    bool operator==(const ContourSnapshot&) const = default;
};

inline std::vector<ContourSnapshot> snapshot(const CursorList<Contour>& list) {
    std::vector<ContourSnapshot> out;
    for (const Contour& c : list) {
        ContourSnapshot s{c.classification, c.isOpen, {}};
        for (Vertex* v = c.start; v != nullptr; v = v->next == c.start ? nullptr : v->next)
            s.points.push_back({v->x, v->y, v->z, v->tag});
        out.push_back(std::move(s));
    }
    return out;
}

inline std::vector<std::vector<PointSnapshot>> snapshot(const CursorList<Path>& list) {
    std::vector<std::vector<PointSnapshot>> out;
    for (const Path& p : list) {
        std::vector<PointSnapshot> points;
        for (Vertex* v = p.head; v != nullptr; v = v->next)
            points.push_back({v->x, v->y, v->z, v->tag});
        out.push_back(std::move(points));
    }
    return out;
}

struct LayerSnapshot {
    std::vector<ContourSnapshot> contours, passes, region;
    std::vector<std::vector<PointSnapshot>> raster;
    float lengthA, lengthB, travel;
    bool operator==(const LayerSnapshot& o) const {
        return contours == o.contours && passes == o.passes && region == o.region &&
               raster == o.raster && PointSnapshot::same(lengthA, o.lengthA) &&
               PointSnapshot::same(lengthB, o.lengthB) && PointSnapshot::same(travel, o.travel);
    }
};

inline LayerSnapshot snapshot(const Layer& layer) {
    return {snapshot(layer.contours),
            snapshot(layer.contourPasses),
            snapshot(layer.rasterBoundaries),
            snapshot(layer.rasterPaths),
            layer.rasterLengthA,
            layer.rasterLengthB,
            layer.travelLength};
}

inline std::ostream& operator<<(std::ostream& os, const PointSnapshot& p) {
    return os << "(" << p.x << ", " << p.y << ", " << p.z << " #" << p.tag << ")";
}
inline std::ostream& operator<<(std::ostream& os, const ContourSnapshot& c) {
    return os << "contour class " << c.classification << " with " << c.points.size() << " points";
}
inline std::ostream& operator<<(std::ostream& os, const LayerSnapshot& s) {
    return os << s.passes.size() << " passes, " << s.region.size() << " region loops, "
              << s.raster.size() << " raster paths, A " << s.lengthA << ", B " << s.lengthB;
}

// Even-odd point-in-region test over every closed contour of the list (ray to +x).
inline bool insideRegion(const CursorList<Contour>& region, float x, float y) {
    bool inside = false;
    for (const Contour& c : region) {
        if (c.isOpen || c.start == nullptr) continue;
        const Vertex* u = c.start;
        do {
            const Vertex* n = u->next;
            if ((u->y > y) != (n->y > y)) {
                const double t = (double(y) - u->y) / (double(n->y) - u->y);
                if (double(x) < u->x + t * (double(n->x) - u->x)) inside = !inside;
            }
            u = n;
        } while (u != c.start);
    }
    return inside;
}

// Distance from (x, y) to the nearest edge of the list's closed contours, mm.
inline double distanceToBoundary(const CursorList<Contour>& region, float x, float y) {
    double best = INFINITY;
    for (const Contour& c : region) {
        if (c.isOpen || c.start == nullptr) continue;
        const Vertex* u = c.start;
        do {
            const Vertex* n = u->next;
            const double ex = double(n->x) - u->x, ey = double(n->y) - u->y;
            const double len2 = ex * ex + ey * ey;
            double t = len2 > 0 ? ((double(x) - u->x) * ex + (double(y) - u->y) * ey) / len2 : 0;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            best = std::fmin(best, std::hypot(u->x + t * ex - x, u->y + t * ey - y));
            u = n;
        } while (u != c.start);
    }
    return best;
}

// The area of material a list of oriented loops bounds (islands counter-clockwise, holes
// clockwise), mm².
inline double regionArea(const CursorList<Contour>& region) {
    double sum = 0;
    for (const Contour& c : region) {
        if (c.isOpen || c.start == nullptr) continue;
        const Vertex* u = c.start;
        do {
            const Vertex* n = u->next;
            sum += (double(n->x) - u->x) * (double(u->y) + n->y) / 2;
            u = n;
        } while (u != c.start);
    }
    return -sum;
}

} // namespace vek::test
