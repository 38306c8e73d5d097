#include "model/CutPointIndex.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace vek {

namespace {

// Cells of eight tolerances: two equal points differ by at most a little more than
// POINT_TOLERANCE on each axis (float rounding of the difference), so their cells differ by
// at most one, and a query needs a neighbour cell only when it lies within BORDER of the
// shared border: most queries look into one cell.
constexpr double BORDER = 1.5 * static_cast<double>(POINT_TOLERANCE);
// Cell numbers are clamped to this; clamping keeps neighbours neighbours, and the equality
// test sorts out the far points that share a clamped cell.
constexpr double CELL_LIMIT = 1.0e9;

std::int64_t cellOf(float v) {
    const double c = std::floor(static_cast<double>(v) / CutPointIndex::CELL_SIZE);
    return static_cast<std::int64_t>(std::clamp(c, -CELL_LIMIT, CELL_LIMIT));
}

// The cells along one axis that may hold a point equal to a query at v.
struct CellSpan {
    std::int64_t first, last;
};

CellSpan cellsNear(float v) {
    const double x = static_cast<double>(v);
    const std::int64_t c = cellOf(v);
    const auto limit = static_cast<std::int64_t>(CELL_LIMIT);
    CellSpan span{c, c};
    const double low = static_cast<double>(c) * CutPointIndex::CELL_SIZE;
    const bool clamped = c == limit || c == -limit;
    if (clamped || x - low < BORDER) span.first = std::max(c - 1, -limit);
    if (clamped || low + CutPointIndex::CELL_SIZE - x < BORDER) span.last = std::min(c + 1, limit);
    return span;
}

std::uint64_t keyOf(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cy);
}

std::uint64_t hashOf(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return key;
}

bool finitePoint(const Vertex& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

CutPointIndex::CutPointIndex(const std::vector<Vertex*>& points)
    : points_(points), held_(points.size(), 0) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed;
    keyed.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!finitePoint(*points[i])) continue;
        held_[i] = 1;
        keyed.emplace_back(keyOf(cellOf(points[i]->x), cellOf(points[i]->y)),
                           static_cast<std::uint32_t>(i));
    }
    std::sort(keyed.begin(), keyed.end());
    ids_.reserve(keyed.size());
    for (const auto& k : keyed)
        ids_.push_back(k.second);

    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(2 * keyed.size(), 16));
    table_.assign(capacity, Bucket{});
    mask_ = capacity - 1;
    for (std::size_t i = 0; i < keyed.size();) {
        std::size_t j = i;
        while (j < keyed.size() && keyed[j].first == keyed[i].first)
            ++j;
        std::uint64_t slot = hashOf(keyed[i].first) & mask_;
        while (table_[slot].used)
            slot = (slot + 1) & mask_;
        table_[slot] = {keyed[i].first, static_cast<std::uint32_t>(i),
                        static_cast<std::uint32_t>(j), true};
        i = j;
    }
}

CutPointIndex::Bucket* CutPointIndex::find(std::uint64_t key) {
    for (std::uint64_t slot = hashOf(key) & mask_; table_[slot].used; slot = (slot + 1) & mask_)
        if (table_[slot].key == key) return &table_[slot];
    return nullptr;
}

std::ptrdiff_t CutPointIndex::findFirstEqual(const Vertex& q) {
    if (!finitePoint(q)) return -1;
    const CellSpan xs = cellsNear(q.x);
    const CellSpan ys = cellsNear(q.y);
    std::ptrdiff_t best = -1;
    for (std::int64_t cx = xs.first; cx <= xs.last; ++cx) {
        for (std::int64_t cy = ys.first; cy <= ys.last; ++cy) {
            Bucket* b = find(keyOf(cx, cy));
            if (b == nullptr) continue;
            while (b->begin < b->end && !held_[ids_[b->begin]])
                ++b->begin;
            for (std::uint32_t k = b->begin; k < b->end; ++k) {
                const std::uint32_t id = ids_[k];
                if (best >= 0 && static_cast<std::ptrdiff_t>(id) >= best) break;
                if (held_[id] && points_[id]->equal(q)) {
                    best = static_cast<std::ptrdiff_t>(id);
                    break;
                }
            }
        }
    }
    return best;
}

} // namespace vek
