#include "model/Shells.hpp"

#include "base/Constants.hpp"
#include "base/HugePages.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace vek {

namespace {

// Exact coordinates of a corner; -0 and +0 are the same point.
struct CornerKey {
    std::uint32_t x, y, z;
    bool operator==(const CornerKey&) const = default;
};

std::uint32_t bitsOf(float f) {
    f += 0.0f;
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

std::uint64_t hashOf(const CornerKey& k) {
    std::uint64_t h = k.x;
    h = h * 0x9E3779B97F4A7C15ULL ^ k.y;
    h = h * 0x9E3779B97F4A7C15ULL ^ k.z;
    h ^= h >> 29;
    h *= 0xff51afd7ed558ccdULL;
    return h ^ (h >> 32);
}

// The first facet to use each corner, by exact coordinates: open addressing in one array,
// grown at half load. A closed mesh has about half as many corners as facets, each met six
// times; a node-based map spent an allocation and a cache miss on every one.
class CornerTable {
  public:
    explicit CornerTable(std::size_t facets)
        : slots_(vectorInHugePages<Slot>(std::bit_ceil(std::max<std::size_t>(facets, 16)))) {}

    // The facet stored for corner k; f, stored, when k is new.
    std::uint32_t firstUse(const CornerKey& k, std::uint32_t f) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        Slot& s = slotOf(k);
        if (s.facet == FREE) {
            s = {k, f};
            ++used_;
        }
        return s.facet;
    }

  private:
    static constexpr std::uint32_t FREE = ~std::uint32_t{0};
    struct Slot {
        CornerKey key{};
        std::uint32_t facet = FREE;
    };

    Slot& slotOf(const CornerKey& k) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hashOf(k) & mask;
        while (slots_[i].facet != FREE && !(slots_[i].key == k))
            i = (i + 1) & mask;
        return slots_[i];
    }

    void grow() {
        std::vector<Slot> old = vectorInHugePages<Slot>(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.facet != FREE) slotOf(s.key) = s;
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

class DisjointSets {
  public:
    explicit DisjointSets(std::size_t n) : parent_(vectorInHugePages<std::size_t>(n)) {
        std::iota(parent_.begin(), parent_.end(), 0);
    }
    std::size_t find(std::size_t i) {
        while (parent_[i] != i) {
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }
    void unite(std::size_t a, std::size_t b) {
        a = find(a);
        b = find(b);
        if (a != b) parent_[std::max(a, b)] = std::min(a, b);
    }

  private:
    std::vector<std::size_t> parent_;
};

std::vector<std::int32_t> connectFacets(const std::vector<const Facet*>& facets) {
    DisjointSets sets(facets.size());
    CornerTable corners(facets.size());
    for (std::size_t f = 0; f < facets.size(); ++f)
        for (const Vector3& v : facets[f]->v) {
            const auto index = static_cast<std::uint32_t>(f);
            const std::uint32_t first =
                corners.firstUse(CornerKey{bitsOf(v.x), bitsOf(v.y), bitsOf(v.z)}, index);
            if (first != index) sets.unite(first, f);
        }
    // Roots are the smallest index of their set, so numbering by root follows first facets.
    std::vector<std::int32_t> shell(facets.size(), -1);
    std::int32_t count = 0;
    for (std::size_t f = 0; f < facets.size(); ++f) {
        const std::size_t root = sets.find(f);
        shell[f] = root == f ? count++ : shell[root];
    }
    return shell;
}

// Six times the signed volume of the tetrahedron (o, a, b, c), in double.
double tetraVolume6(const Vector3& o, const Vector3& a, const Vector3& b, const Vector3& c) {
    const double ax = double(a.x) - o.x, ay = double(a.y) - o.y, az = double(a.z) - o.z;
    const double bx = double(b.x) - o.x, by = double(b.y) - o.y, bz = double(b.z) - o.z;
    const double cx = double(c.x) - o.x, cy = double(c.y) - o.y, cz = double(c.z) - o.z;
    return ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
}

struct Box3 {
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL};
    double hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    void add(const Vector3& v) {
        const double p[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) {
            lo[i] = std::min(lo[i], p[i]);
            hi[i] = std::max(hi[i], p[i]);
        }
    }
    bool contains(const Vector3& v) const {
        const double p[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i)
            if (p[i] < lo[i] || p[i] > hi[i]) return false;
        return true;
    }
};

// Corners of a shell at which its enclosure is tested, spread over its facets.
constexpr std::size_t ENCLOSURE_SAMPLES = 9;
// A winding number this close to 1/2 means the sample lies on a surface: it decides nothing.
constexpr double ON_SURFACE_BAND = 0.25;

// True when most decisive samples of the shell lie within the bodies among `others`.
bool enclosedByBodies(const std::vector<const Facet*>& own, const std::vector<int>& others,
                      const std::vector<std::vector<const Facet*>>& facetsOf,
                      const std::vector<Box3>& boxes) {
    int inside = 0;
    int outside = 0;
    const std::size_t step = std::max<std::size_t>(1, own.size() / ENCLOSURE_SAMPLES);
    for (std::size_t i = 0; i < own.size(); i += step) {
        const Vector3& p = own[i]->v[i % 3];
        double w = 0;
        for (int s : others)
            if (boxes[static_cast<std::size_t>(s)].contains(p))
                w += windingNumber(facetsOf[static_cast<std::size_t>(s)], p.x, p.y, p.z);
        if (w > 0.5 + ON_SURFACE_BAND)
            ++inside;
        else if (w < 0.5 - ON_SURFACE_BAND)
            ++outside;
    }
    return inside >= outside;
}

} // namespace

double windingNumber(const std::vector<const Facet*>& facets, double px, double py, double pz) {
    double sum = 0;
    for (const Facet* f : facets) {
        double r[3][3];
        double len[3];
        for (int k = 0; k < 3; ++k) {
            r[k][0] = f->v[k].x - px;
            r[k][1] = f->v[k].y - py;
            r[k][2] = f->v[k].z - pz;
            len[k] = std::sqrt(r[k][0] * r[k][0] + r[k][1] * r[k][1] + r[k][2] * r[k][2]);
        }
        auto dot = [&](int a, int b) {
            return r[a][0] * r[b][0] + r[a][1] * r[b][1] + r[a][2] * r[b][2];
        };
        const double det = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) -
                           r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
                           r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
        const double den =
            len[0] * len[1] * len[2] + dot(0, 1) * len[2] + dot(0, 2) * len[1] + dot(1, 2) * len[0];
        // Solid angle of the triangle seen from p (Van Oosterom and Strackee).
        sum += 2.0 * std::atan2(det, den);
    }
    return sum / (4.0 * PI_DOUBLE);
}

Shells findShells(const std::vector<Facet>& facets) {
    std::vector<const Facet*> list;
    reserveInHugePages(list, facets.size());
    for (const Facet& f : facets)
        list.push_back(&f);

    Shells shells;
    shells.shellOfFacet = connectFacets(list);
    const std::int32_t count =
        shells.shellOfFacet.empty()
            ? 0
            : *std::max_element(shells.shellOfFacet.begin(), shells.shellOfFacet.end()) + 1;
    std::vector<std::vector<const Facet*>> facetsOf(static_cast<std::size_t>(count));
    // Each list sized at once: a shell of a million facets would otherwise grow by copying,
    // every copy on fresh pages.
    std::vector<std::size_t> sizes(facetsOf.size(), 0);
    for (const std::int32_t s : shells.shellOfFacet)
        ++sizes[static_cast<std::size_t>(s)];
    for (std::size_t s = 0; s < facetsOf.size(); ++s)
        reserveInHugePages(facetsOf[s], sizes[s]);
    std::vector<Box3> boxes(static_cast<std::size_t>(count));
    shells.volume.assign(static_cast<std::size_t>(count), 0.0);
    for (std::size_t f = 0; f < list.size(); ++f) {
        const auto s = static_cast<std::size_t>(shells.shellOfFacet[f]);
        facetsOf[s].push_back(list[f]);
        for (const Vector3& v : list[f]->v)
            boxes[s].add(v);
    }
    // Volumes about a corner of each shell keep large coordinates from eating the digits.
    for (std::size_t s = 0; s < facetsOf.size(); ++s) {
        const Vector3 o = facetsOf[s].front()->v[0];
        double sum = 0;
        for (const Facet* f : facetsOf[s])
            sum += tetraVolume6(o, f->v[0], f->v[1], f->v[2]);
        shells.volume[s] = sum / 6.0;
    }

    std::vector<int> bodies;
    for (int s = 0; s < count; ++s)
        if (shells.volume[static_cast<std::size_t>(s)] >= 0) bodies.push_back(s);
    shells.role.assign(static_cast<std::size_t>(count), ShellRole::Body);
    for (std::size_t s = 0; s < facetsOf.size(); ++s)
        if (shells.volume[s] < 0 && enclosedByBodies(facetsOf[s], bodies, facetsOf, boxes))
            shells.role[s] = ShellRole::Cavity;
    return shells;
}

} // namespace vek
