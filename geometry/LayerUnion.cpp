#include "geometry/LayerUnion.hpp"

#include "base/Constants.hpp"
#include "base/Rounding.hpp"
#include "geometry/ClipperGrid.hpp"
#include "geometry/RingSplice.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace vek {

namespace {

using ClipperLib::cInt;
using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

using clipper::GRID_PER_MM; // 1 / UNION_GRID
using clipper::ringPath;
using clipper::toGrid;

// Neighbouring vertices of a new boundary this close (grid units) are one point to the
// rest of the program (POINT_TOLERANCE is one unit), and a vertex this close to the line
// through its neighbours bends nothing.
constexpr double CLEAN_DISTANCE = 1.0001;

// Gaps narrower than twice this (mm) are closed in a replaced layer: bodies of an assembly
// that are meant to touch leave seams of a few micrometres, far below anything a machine
// can build, which would otherwise come out as chains of sliver holes.
constexpr double GAP_CLOSING = 0.025;
// Corners sharper than about 1° are squared off this many closing radii out while the gaps
// close; every other corner comes back where it was.
constexpr double MITER_LIMIT = 100.0;
// Vertices of the closed region this near a slice vertex (grid units, per axis) are that
// vertex moved by the integer rounding of the two offsets.
constexpr cInt SNAP_REACH = 2;

// The float coordinates of the slice vertices by grid point, so that a boundary vertex at
// (or, after the gap closing, next to) a slice vertex keeps its bits.
class SliceVertices {
  public:
    explicit SliceVertices(const std::vector<Contour*>& closed) {
        for (const Contour* c : closed) {
            const Vertex* v = c->start;
            do {
                entries_.push_back({toGrid(v->x), toGrid(v->y), v->x, v->y});
                v = v->next;
            } while (v != nullptr && v != c->start);
        }
        // Stable: of several vertices at one grid point the first met is kept.
        std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        });
    }

    // The slice vertex at q or else the nearest one within SNAP_REACH; null when none.
    const std::pair<float, float>* near(const IntPoint& q) const {
        if (const Entry* e = at(q.X, q.Y)) return &e->floats;
        const Entry* best = nullptr;
        cInt bestDistance = 0;
        for (cInt dx = -SNAP_REACH; dx <= SNAP_REACH; ++dx)
            for (cInt dy = -SNAP_REACH; dy <= SNAP_REACH; ++dy) {
                const Entry* e = at(q.X + dx, q.Y + dy);
                if (e != nullptr && (best == nullptr || dx * dx + dy * dy < bestDistance)) {
                    best = e;
                    bestDistance = dx * dx + dy * dy;
                }
            }
        return best != nullptr ? &best->floats : nullptr;
    }

  private:
    struct Entry {
        cInt x, y;
        std::pair<float, float> floats;
        Entry(cInt x_, cInt y_, float fx, float fy) : x(x_), y(y_), floats(fx, fy) {}
    };
    const Entry* at(cInt x, cInt y) const {
        const auto it = std::lower_bound(entries_.begin(), entries_.end(), std::pair(x, y),
                                         [](const Entry& e, const std::pair<cInt, cInt>& k) {
                                             return e.x != k.first ? e.x < k.first : e.y < k.second;
                                         });
        return it != entries_.end() && it->x == x && it->y == y ? &*it : nullptr;
    }
    std::vector<Entry> entries_;
};

struct GridBox {
    cInt minX = INT64_MAX, minY = INT64_MAX, maxX = INT64_MIN, maxY = INT64_MIN;
    void add(const IntPoint& q) {
        minX = std::min(minX, q.X);
        minY = std::min(minY, q.Y);
        maxX = std::max(maxX, q.X);
        maxY = std::max(maxY, q.Y);
    }
    bool meets(const GridBox& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
};

// What one shell leaves in the layer.
struct ShellSection {
    std::int32_t weight = 0;
    std::vector<Contour*> closed;
    Paths rings;       // of the closed contours, as they run
    bool open = false; // an open contour too: the section is not known
    GridBox box;
};
// Key of the open contours whose shell is not known.
constexpr std::int32_t UNKNOWN_SHELL = -1;

// True when the boxes of two different shells touch or overlap: only then can one shell's
// contours cross or enclose another's.
bool anyBoxesMeet(std::vector<GridBox> boxes) {
    std::sort(boxes.begin(), boxes.end(),
              [](const GridBox& a, const GridBox& b) { return a.minX < b.minX; });
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].minX <= boxes[i].maxX; ++j)
            if (boxes[j].minY <= boxes[i].maxY && boxes[i].minY <= boxes[j].maxY) return true;
    return false;
}

Paths evenOddRegion(const Paths& rings) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(rings, ClipperLib::ptSubject, true);
    Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return out;
}

// Where the shell weights sum to more than zero; outer boundaries counter-clockwise.
Paths materialRegion(const std::vector<const ShellSection*>& sections) {
    ClipperLib::Clipper clipper;
    for (const ShellSection* section : sections) {
        Paths region = evenOddRegion(section->rings);
        if (section->weight < 0) ClipperLib::ReversePaths(region);
        clipper.AddPaths(region, ClipperLib::ptSubject, true);
    }
    Paths out;
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftPositive, ClipperLib::pftPositive);
    return out;
}

// Same sides: the symmetric difference of the two regions has no area at the grid.
bool sameRegion(const Paths& region, const Paths& rings, ClipperLib::PolyFillType ringFill) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(region, ClipperLib::ptSubject, true);
    clipper.AddPaths(rings, ClipperLib::ptClip, true);
    Paths difference;
    clipper.Execute(ClipperLib::ctXor, difference, ClipperLib::pftNonZero, ringFill);
    for (const Path& p : difference)
        if (ClipperLib::Area(p) != 0) return false;
    return true;
}

// The region with its narrow gaps closed: grown by GAP_CLOSING and shrunk back.
Paths closeNarrowGaps(const Paths& region) {
    const double reach = GAP_CLOSING * GRID_PER_MM;
    ClipperLib::ClipperOffset grow(MITER_LIMIT);
    grow.AddPaths(region, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    Paths grown;
    grow.Execute(grown, reach);
    ClipperLib::ClipperOffset shrink(MITER_LIMIT);
    shrink.AddPaths(grown, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    Paths closed;
    shrink.Execute(closed, -reach);
    // Boundaries that touch themselves at a vertex come apart into separate rings.
    ClipperLib::Clipper simple;
    simple.StrictlySimple(true);
    simple.AddPaths(closed, ClipperLib::ptSubject, true);
    Paths out;
    simple.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// The ring's vertices: slice vertices keep their floats, new ones are rounded to 4
// decimals; a vertex that would repeat its predecessor is left out.
std::vector<std::pair<float, float>> ringFloats(const Path& path, const SliceVertices& slice) {
    std::vector<std::pair<float, float>> ring;
    for (const IntPoint& q : path) {
        const std::pair<float, float>* known = slice.near(q);
        const std::pair<float, float> p =
            known != nullptr
                ? *known
                : std::pair(roundDecimals(static_cast<float>(q.X / GRID_PER_MM), ROUND_DECIMALS),
                            roundDecimals(static_cast<float>(q.Y / GRID_PER_MM), ROUND_DECIMALS));
        if (ring.empty() || ring.back() != p) ring.push_back(p);
    }
    while (ring.size() > 1 && ring.back() == ring.front())
        ring.pop_back();
    return ring;
}

std::unique_ptr<Contour> contourOf(const std::vector<std::pair<float, float>>& ring, float z) {
    RingBuilder builder;
    for (const auto& [x, y] : ring)
        builder.add(x, y, z);
    std::unique_ptr<Contour> c = builder.close();
    const Vertex* first = c->start;
    c->classification = CLASS_MATERIAL;
    c->islandIndex = -1;
    if (ring.size() == 3) {
        const Vertex& a = *first;
        const Vertex& b = *first->next;
        c->insertAfterStart(new Vertex((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f));
    }
    return c;
}

void replaceClosedContours(CursorList<Contour>& contours, const std::vector<Contour*>& closed,
                           Paths region) {
    const SliceVertices slice(closed);
    const float z = closed.front()->start->z;
    region = closeNarrowGaps(region);
    ClipperLib::CleanPolygons(region, CLEAN_DISTANCE);
    for (Contour* c : closed)
        takeOut(contours, c);
    for (const Path& p : region) {
        if (ClipperLib::Area(p) == 0) continue;
        const auto ring = ringFloats(p, slice);
        if (ring.size() >= 3) contours.append(contourOf(ring, z));
    }
    contours.reset();
}

} // namespace

LayerUnionResult uniteLayerShells(CursorList<Contour>& contours, const ShellOfContour& shellOf) {
    std::map<std::int32_t, ShellSection> sections;
    for (Contour& c : contours) {
        if (c.start == nullptr) continue;
        const ShellRef ref = shellOf(c);
        if (!c.isOpen && ref.shell < 0) return LayerUnionResult::Unchanged;
        ShellSection& section = sections[std::max(ref.shell, UNKNOWN_SHELL)];
        if (c.isOpen) {
            section.open = true;
            for (const Vertex* v = c.start; v != nullptr && v->next != c.start; v = v->next)
                section.box.add(IntPoint(toGrid(v->x), toGrid(v->y)));
            continue;
        }
        section.weight = ref.weight;
        section.closed.push_back(&c);
        section.rings.push_back(ringPath(c));
        for (const IntPoint& q : section.rings.back())
            section.box.add(q);
    }
    std::vector<const ShellSection*> known;
    std::vector<GridBox> boxes;
    for (const auto& [shell, section] : sections)
        if (!section.open) {
            known.push_back(&section);
            boxes.push_back(section.box);
        }
    if (known.size() < 2 || !anyBoxesMeet(boxes)) return LayerUnionResult::Unchanged;
    // A shell cut into open pieces could overlap anything near it.
    for (const auto& [shell, section] : sections)
        if (section.open)
            for (const GridBox& box : boxes)
                if (section.box.meets(box)) return LayerUnionResult::Unchanged;

    // Only classified contours bound material today; the others are not filled.
    Paths rings;
    std::vector<Contour*> closed;
    for (const ShellSection* section : known)
        for (std::size_t i = 0; i < section->closed.size(); ++i) {
            closed.push_back(section->closed[i]);
            if (section->closed[i]->classification == CLASS_MATERIAL)
                rings.push_back(section->rings[i]);
        }
    Paths region = materialRegion(known);
    if (sameRegion(region, rings, ClipperLib::pftEvenOdd) &&
        sameRegion(region, rings, ClipperLib::pftPositive))
        return LayerUnionResult::Unchanged;
    replaceClosedContours(contours, closed, std::move(region));
    return LayerUnionResult::Replaced;
}

} // namespace vek
