#include "model/CutPointIndex.hpp"

#include "base/HugePages.hpp"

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

// Cells per mm. A product rounded across a border puts a point in the cell beside the one
// a division gives, but the search goes by the borders of the cell it finds (axisCellOf),
// so every cell an equal point can be in is still searched.
constexpr double CELLS_PER_MM = 1.0 / CutPointIndex::CELL_SIZE;

std::int64_t cellOf(float v) {
    const double c = std::floor(static_cast<double>(v) * CELLS_PER_MM);
    return static_cast<std::int64_t>(std::clamp(c, -CELL_LIMIT, CELL_LIMIT));
}

// Which neighbours of its cell may hold a point equal to a given one, as bits.
enum NeighbourReach : std::uint8_t { LOW_X = 1, HIGH_X = 2, LOW_Y = 4, HIGH_Y = 8 };

// The cell of v along one axis, and whether a point equal to v may lie in the cell below
// or above it.
struct AxisCell {
    std::int64_t cell;
    bool low, high;
};

AxisCell axisCellOf(float v) {
    const double x = static_cast<double>(v);
    const std::int64_t c = cellOf(v);
    const auto limit = static_cast<std::int64_t>(CELL_LIMIT);
    const double low = static_cast<double>(c) * CutPointIndex::CELL_SIZE;
    const bool clamped = c == limit || c == -limit;
    return {c, clamped || x - low < BORDER, clamped || low + CutPointIndex::CELL_SIZE - x < BORDER};
}

std::uint8_t reachOf(const AxisCell& x, const AxisCell& y) {
    return static_cast<std::uint8_t>((x.low ? LOW_X : 0) | (x.high ? HIGH_X : 0) |
                                     (y.low ? LOW_Y : 0) | (y.high ? HIGH_Y : 0));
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

// The table slot where the search for a cell starts: the cells of one square of 4 × 4 share
// a group of 16 slots (a few cache lines), placed by a hash of the square. A chain steps
// from a cell to a neighbour most of the time, and a slot anywhere in the table would be a
// cache miss at every step.
std::uint64_t homeSlot(std::uint64_t key) {
    const auto cx = static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32));
    const auto cy = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
    const std::uint64_t square = keyOf(cx >> 2, cy >> 2);
    const auto within = static_cast<std::uint64_t>(((cx & 3) << 2) | (cy & 3));
    return (hashOf(square) << 4) | within;
}

// Makes room for n elements in a kept array whose contents are to be overwritten: a larger
// array is taken fresh, in huge pages, without copying what the smaller one held.
template <typename T> void refit(std::vector<T>& v, std::size_t n) {
    if (n <= v.capacity()) return;
    std::vector<T>().swap(v);
    reserveInHugePages(v, n);
}

bool finitePoint(float x, float y) {
    return std::isfinite(x) && std::isfinite(y);
}

} // namespace

namespace {

// The arrays of the last index destroyed on this thread, for the next one to use.
thread_local CutPointIndex::Storage spareStorage;

// Cell numbers lie within ±CELL_LIMIT, so neither half of a key is ever 0x80000000: this key
// marks a free slot.
constexpr std::uint64_t EMPTY_KEY = 0x8000000080000000ULL;

// How many points ahead the building passes fetch the table slots they will touch: the
// slots of neighbouring points lie far apart, and waiting for each in turn is most of the
// building time.
constexpr std::size_t AHEAD = 16;

// The begin of a bucket whose range is not laid out yet.
constexpr std::uint32_t UNPLACED = ~std::uint32_t{0};

} // namespace

// Points are grouped by cell with a counting pass over the hash table instead of a sort:
// each cell's points lie together in entries, rising, which is all findFirstEqual relies on.
CutPointIndex::CutPointIndex(std::span<const CutEnd> ends)
    : store_(std::move(spareStorage)), ends_(ends) {
    // Every cut point of a closed mesh is the end of two segments, so a layer's ends fill
    // at most half as many cells: a table of one slot an end is at most half full. A layer
    // with more cells (open meshes, points apart by more than the cells' side) makes it
    // grow.
    std::size_t capacity = std::bit_ceil(std::max<std::size_t>(ends.size(), 16));
    while (!countCells(ends, capacity))
        capacity *= 2;
    layOutCells();
    fillCells(ends);
}

CutPointIndex::~CutPointIndex() {
    spareStorage = std::move(store_);
}

// Marks the held points, and leaves in cells the bucket of each, its end field counting the
// cell's points, in a table of `capacity` slots; false, as soon as more than half of them
// would be taken, for a larger table.
bool CutPointIndex::countCells(std::span<const CutEnd> ends, std::size_t capacity) {
    refit(store_.table, capacity);
    store_.table.assign(capacity, Bucket{EMPTY_KEY, UNPLACED, 0});
    mask_ = capacity - 1;
    std::size_t taken = 0;
    const std::size_t n = ends.size();
    refit(store_.held, n);
    store_.held.assign(n, 0);
    refit(store_.cells, n);
    store_.cells.resize(n);
    refit(store_.reach, n);
    store_.reach.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const CutEnd& p = ends[i];
        const bool held = finitePoint(p.x, p.y);
        store_.held[i] = held ? 1 : 0;
        store_.cells[i] = EMPTY_KEY;
        store_.reach[i] = 0;
        if (!held) continue;
        const AxisCell x = axisCellOf(p.x);
        const AxisCell y = axisCellOf(p.y);
        store_.cells[i] = keyOf(x.cell, y.cell);
        store_.reach[i] = reachOf(x, y);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (i + AHEAD < n && store_.cells[i + AHEAD] != EMPTY_KEY)
            __builtin_prefetch(&store_.table[homeSlot(store_.cells[i + AHEAD]) & mask_], 1);
        if (store_.held[i] == 0) continue;
        Bucket& b = slotFor(store_.cells[i]);
        if (b.end++ == 0 && 2 * ++taken > capacity) return false; // a count until laid out
        store_.cells[i] = static_cast<std::uint64_t>(&b - store_.table.data());
    }
    return true;
}

// Ranges follow the order in which the cells first hold a point: a chain steps from one end
// to the next, and the ends of neighbouring facets lie close together in the array, so the
// cells one chain visits in turn lie close together too.
void CutPointIndex::layOutCells() {
    std::uint32_t offset = 0;
    const std::size_t n = store_.held.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (store_.held[i] == 0) continue;
        Bucket& b = store_.table[store_.cells[i]];
        if (b.begin != UNPLACED) continue;
        const std::uint32_t count = b.end;
        b.begin = b.end = offset;
        offset += count;
    }
    refit(store_.entries, offset);
    store_.entries.resize(offset);
}

void CutPointIndex::fillCells(std::span<const CutEnd> ends) {
    const std::size_t n = ends.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The bucket two strides ahead, then the entry that the point one stride ahead fills.
        if (i + 2 * AHEAD < n && store_.held[i + 2 * AHEAD] != 0)
            __builtin_prefetch(&store_.table[store_.cells[i + 2 * AHEAD]]);
        if (i + AHEAD < n && store_.held[i + AHEAD] != 0)
            __builtin_prefetch(&store_.entries[store_.table[store_.cells[i + AHEAD]].end], 1);
        if (store_.held[i] == 0) continue;
        Bucket& b = store_.table[store_.cells[i]];
        store_.entries[b.end++] = Entry{ends[i].x, ends[i].y, static_cast<std::uint32_t>(i)};
    }
}

CutPointIndex::Bucket& CutPointIndex::slotFor(std::uint64_t key) {
    std::uint64_t slot = homeSlot(key) & mask_;
    while (store_.table[slot].key != EMPTY_KEY && store_.table[slot].key != key)
        slot = (slot + 1) & mask_;
    Bucket& b = store_.table[slot];
    b.key = key;
    return b;
}

CutPointIndex::Bucket* CutPointIndex::find(std::uint64_t key) {
    for (std::uint64_t slot = homeSlot(key) & mask_; store_.table[slot].key != EMPTY_KEY;
         slot = (slot + 1) & mask_)
        if (store_.table[slot].key == key) return &store_.table[slot];
    return nullptr;
}

CutPointIndex::Neighbourhood CutPointIndex::neighbourhoodOf(float x, float y) {
    const AxisCell ax = axisCellOf(x);
    const AxisCell ay = axisCellOf(y);
    return {ax.cell, ay.cell, reachOf(ax, ay), nullptr};
}

template <typename F> void CutPointIndex::forEachCell(const Neighbourhood& near, F&& f) {
    const auto limit = static_cast<std::int64_t>(CELL_LIMIT);
    const std::int64_t x0 = (near.reach & LOW_X) != 0 ? std::max(near.cx - 1, -limit) : near.cx;
    const std::int64_t x1 = (near.reach & HIGH_X) != 0 ? std::min(near.cx + 1, limit) : near.cx;
    const std::int64_t y0 = (near.reach & LOW_Y) != 0 ? std::max(near.cy - 1, -limit) : near.cy;
    const std::int64_t y1 = (near.reach & HIGH_Y) != 0 ? std::min(near.cy + 1, limit) : near.cy;
    for (std::int64_t cx = x0; cx <= x1; ++cx) {
        for (std::int64_t cy = y0; cy <= y1; ++cy) {
            const bool home = near.home != nullptr && cx == near.cx && cy == near.cy;
            Bucket* b = home ? near.home : find(keyOf(cx, cy));
            if (b == nullptr) continue;
            while (b->begin < b->end && !store_.held[store_.entries[b->begin].id])
                ++b->begin;
            f(*b);
        }
    }
}

// As equalEnds(ends[id], query).
bool CutPointIndex::equalsHeld(const Entry& e, float x, float y) const {
    return store_.held[e.id] && Vertex::withinTolerance(e.x - x, e.y - y);
}

std::ptrdiff_t CutPointIndex::findFirstEqual(float x, float y) {
    if (!finitePoint(x, y)) return -1;
    std::ptrdiff_t best = -1;
    forEachCell(neighbourhoodOf(x, y), [&](const Bucket& b) {
        for (std::uint32_t k = b.begin; k < b.end; ++k) {
            const Entry& e = store_.entries[k];
            if (best >= 0 && static_cast<std::ptrdiff_t>(e.id) >= best) break;
            if (equalsHeld(e, x, y)) {
                best = static_cast<std::ptrdiff_t>(e.id);
                break;
            }
        }
    });
    return best;
}

void CutPointIndex::collectEqual(float x, float y, const Neighbourhood& near,
                                 std::vector<std::uint32_t>& out) {
    out.clear();
    int cellsFound = 0;
    forEachCell(near, [&](const Bucket& b) {
        const std::size_t before = out.size();
        for (std::uint32_t k = b.begin; k < b.end; ++k)
            if (equalsHeld(store_.entries[k], x, y)) out.push_back(store_.entries[k].id);
        if (out.size() > before) ++cellsFound;
    });
    // Each cell's points are rising already.
    if (cellsFound > 1) std::sort(out.begin(), out.end());
}

void CutPointIndex::findAllEqual(float x, float y, std::vector<std::uint32_t>& out) {
    out.clear();
    if (!finitePoint(x, y)) return;
    collectEqual(x, y, neighbourhoodOf(x, y), out);
}

void CutPointIndex::findAllEqualToEnd(std::size_t i, std::vector<std::uint32_t>& out) {
    out.clear();
    // Ends that are not finite were given no cell: they equal nothing.
    if (store_.cells[i] == EMPTY_KEY) return;
    Bucket& home = store_.table[store_.cells[i]];
    const auto cx = static_cast<std::int32_t>(static_cast<std::uint32_t>(home.key >> 32));
    const auto cy = static_cast<std::int32_t>(static_cast<std::uint32_t>(home.key));
    collectEqual(ends_[i].x, ends_[i].y, {cx, cy, store_.reach[i], &home}, out);
}

} // namespace vek
