#include "model/CutPointIndex.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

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

namespace {

// The arrays of the last index destroyed on this thread, for the next one to use.
thread_local CutPointIndex::Storage spareStorage;

} // namespace

// Points are grouped by cell with a counting pass over the hash table instead of a sort:
// each cell's points lie together in ids, rising, which is all findFirstEqual relies on.
CutPointIndex::CutPointIndex(const std::vector<Vertex*>& points)
    : points_(points), store_(std::move(spareStorage)) {
    const std::size_t n = points.size();
    store_.held.assign(n, 0);
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(2 * n, 16));
    store_.table.assign(capacity, Bucket{});
    mask_ = capacity - 1;
    store_.cells.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (!finitePoint(*points[i])) continue;
        store_.held[i] = 1;
        Bucket& b = slotFor(keyOf(cellOf(points[i]->x), cellOf(points[i]->y)));
        ++b.end; // a count until the offsets are laid out
        store_.cells[i] = static_cast<std::uint32_t>(&b - store_.table.data());
    }
    std::uint32_t offset = 0;
    for (Bucket& b : store_.table) {
        if (!b.used) continue;
        const std::uint32_t count = b.end;
        b.begin = b.end = offset;
        offset += count;
    }
    store_.ids.resize(offset);
    for (std::size_t i = 0; i < n; ++i)
        if (store_.held[i] != 0)
            store_.ids[store_.table[store_.cells[i]].end++] = static_cast<std::uint32_t>(i);
}

CutPointIndex::~CutPointIndex() {
    spareStorage = std::move(store_);
}

CutPointIndex::Bucket& CutPointIndex::slotFor(std::uint64_t key) {
    std::uint64_t slot = hashOf(key) & mask_;
    while (store_.table[slot].used && store_.table[slot].key != key)
        slot = (slot + 1) & mask_;
    Bucket& b = store_.table[slot];
    if (!b.used) {
        b.key = key;
        b.used = true;
    }
    return b;
}

CutPointIndex::Bucket* CutPointIndex::find(std::uint64_t key) {
    for (std::uint64_t slot = hashOf(key) & mask_; store_.table[slot].used;
         slot = (slot + 1) & mask_)
        if (store_.table[slot].key == key) return &store_.table[slot];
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
            while (b->begin < b->end && !store_.held[store_.ids[b->begin]])
                ++b->begin;
            for (std::uint32_t k = b->begin; k < b->end; ++k) {
                const std::uint32_t id = store_.ids[k];
                if (best >= 0 && static_cast<std::ptrdiff_t>(id) >= best) break;
                if (store_.held[id] && points_[id]->equal(q)) {
                    best = static_cast<std::ptrdiff_t>(id);
                    break;
                }
            }
        }
    }
    return best;
}

} // namespace vek
