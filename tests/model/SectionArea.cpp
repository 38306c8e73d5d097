#include "model/SectionArea.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace vek::test {

namespace {

struct P3 {
    double x, y, z;
};

P3 at(const Vector3& v) {
    return {v.x, v.y, v.z};
}

P3 onEdge(const P3& p, const P3& q, double z) {
    const double t = (z - p.z) / (q.z - p.z);
    return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, z};
}

// The segment where a facet with one vertex strictly on each side (or one on the plane and
// the others on opposite sides) meets the plane, oriented by the facet's normal.
bool cutOriented(const Facet& f, double z, SectionSegment& out) {
    const std::array<P3, 3> v{at(f.v[0]), at(f.v[1]), at(f.v[2])};
    std::array<P3, 2> pts{};
    int n = 0;
    for (int i = 0; i < 3 && n < 2; ++i) {
        const P3& p = v[i];
        const P3& q = v[(i + 1) % 3];
        const bool crosses = (p.z < z && q.z > z) || (p.z > z && q.z < z);
        if (crosses)
            pts[n++] = onEdge(p, q, z);
        else if (p.z == z && q.z != z)
            pts[n++] = p;
    }
    if (n < 2) return false;
    // Facet normal from the winding; its horizontal part points out of the material, which
    // must lie on the left of the segment.
    const double ux = v[1].x - v[0].x, uy = v[1].y - v[0].y, uz = v[1].z - v[0].z;
    const double wx = v[2].x - v[0].x, wy = v[2].y - v[0].y, wz = v[2].z - v[0].z;
    const double nx = uy * wz - uz * wy;
    const double ny = uz * wx - ux * wz;
    const double dx = pts[1].x - pts[0].x, dy = pts[1].y - pts[0].y;
    if (dx == 0 && dy == 0) return false;
    if (-ny * dx + nx * dy >= 0)
        out = {pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    else
        out = {pts[1].x, pts[1].y, pts[0].x, pts[0].y};
    return true;
}

struct Crossing {
    double x;
    int delta;
};

} // namespace

std::vector<SectionSegment> sectionSegments(const std::vector<Facet>& facets, float z) {
    std::vector<SectionSegment> segments;
    SectionSegment s{};
    for (const Facet& f : facets)
        if (cutOriented(f, z, s)) segments.push_back(s);
    return segments;
}

bool vertexOnPlane(const std::vector<Facet>& facets, float z) {
    for (const Facet& f : facets)
        for (const Vector3& v : f.v)
            if (v.z == z) return true;
    return false;
}

double sectionArea(const std::vector<SectionSegment>& segments, int scanlines) {
    if (segments.empty()) return 0;
    double exact = 0, minY = segments[0].ay, maxY = minY;
    for (const SectionSegment& s : segments) {
        exact += 0.5 * (s.ax * s.by - s.bx * s.ay);
        minY = std::min({minY, s.ay, s.by});
        maxY = std::max({maxY, s.ay, s.by});
    }
    const double h = (maxY - minY) / scanlines;
    if (!(h > 0)) return exact;
    std::vector<std::vector<Crossing>> lines(static_cast<std::size_t>(scanlines));
    for (const SectionSegment& s : segments) {
        const double lo = std::min(s.ay, s.by), hi = std::max(s.ay, s.by);
        // Upward segments raise the winding number of the points to their left.
        const int delta = s.by > s.ay ? -1 : 1;
        auto first = static_cast<long>(std::ceil((lo - minY) / h - 0.5));
        auto last = static_cast<long>(std::floor((hi - minY) / h - 0.5));
        first = std::max(first, 0L);
        last = std::min(last, static_cast<long>(scanlines) - 1);
        for (long i = first; i <= last; ++i) {
            const double y = minY + (static_cast<double>(i) + 0.5) * h;
            if (y < lo || y >= hi) continue;
            const double x = s.ax + (s.bx - s.ax) * (y - s.ay) / (s.by - s.ay);
            lines[static_cast<std::size_t>(i)].push_back({x, delta});
        }
    }
    // Length where the winding exceeds one (counted twice or more by the exact sum) or is
    // negative (counted below zero), times the line spacing.
    double excess = 0;
    for (auto& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int w = 0;
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            w += line[i].delta;
            const double len = line[i + 1].x - line[i].x;
            if (w > 1)
                excess += (w - 1) * len;
            else if (w < 0)
                excess += w * len;
        }
    }
    return exact - excess * h;
}

bool closedMesh(const std::vector<Facet>& facets) {
    using Key = std::tuple<float, float, float, float, float, float>;
    std::map<Key, int> directed;
    for (const Facet& f : facets)
        for (int i = 0; i < 3; ++i) {
            const Vector3& a = f.v[i];
            const Vector3& b = f.v[(i + 1) % 3];
            ++directed[{a.x, a.y, a.z, b.x, b.y, b.z}];
        }
    for (const auto& [k, n] : directed) {
        const auto& [ax, ay, az, bx, by, bz] = k;
        auto back = directed.find({bx, by, bz, ax, ay, az});
        if (back == directed.end() || back->second != n) return false;
    }
    return !facets.empty();
}

} // namespace vek::test
