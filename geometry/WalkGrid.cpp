/*
 * Files boxes on a sparse grid and answers which of them touch a query box. insert() turns a box
 * into a range of cells and adds an entry to the chain of each, found through a hash table;
 * candidates() reads the chains of the query's cells, drops repeats, adds the boxes kept apart and
 * sorts. Indices must rise between calls of clear(), since the answers rely on that order.
 * candidates() is const but writes the stamps, so two threads must not query one grid at once.
 */
#include "geometry/WalkGrid.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// A box over more cells than this is kept apart: a long edge is cheaper to test than to file.
constexpr std::int64_t MAX_CELLS_PER_BOX = 64;
// Cell numbers are clamped to this, which keeps neighbours neighbours (the mapping stays
// monotone) and both halves of a key within 32 bits.
constexpr double CELL_LIMIT = 1.0e9;
constexpr std::uint64_t EMPTY_KEY = ~std::uint64_t{0};
constexpr std::size_t FIRST_TABLE = 64;

// Both numbers must be 0 or more, as cellOf gives them: a negative cy would spill into the upper
// half. Cell (2, 3) gives 2·2^32 + 3 = 8589934595.
std::uint64_t keyOf(std::int64_t cx, std::int64_t cy) {
    return (static_cast<std::uint64_t>(cx) << 32) | static_cast<std::uint64_t>(cy);
}

std::uint64_t hashOf(std::uint64_t key) {
    // The table mask takes the low bits, which hold just cy, so cx has to be mixed down into them.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return key;
}

// Side of a cell in mean box sides: a cell holds a few consecutive edges of a walk, and an
// edge's box lies in one to four cells.
constexpr double CELL_EXTENTS = 4.0;

float originOf(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

} // namespace

WalkGrid::WalkGrid(const EdgeBox& bounds, double meanExtent)
    : WalkGrid(originOf(bounds.minX), originOf(bounds.minY), CELL_EXTENTS * meanExtent) {}

WalkGrid::WalkGrid(float originX, float originY, double cell)
    : originX_(originX), originY_(originY),
      inverse_(std::isfinite(cell) && cell > 0 && std::isfinite(1.0 / cell) ? 1.0 / cell : 0.0),
      table_(FIRST_TABLE, Slot{EMPTY_KEY, -1}) {}

// floor((v − origin)·inverse), clamped: monotone in v.
std::int64_t WalkGrid::cellOf(float v, float origin) const {
    const double c = std::floor((static_cast<double>(v) - origin) * inverse_);
    // Written as a negation so that NaN also lands in cell 0 instead of reaching the integer
    // conversion.
    if (!(c >= 0)) return 0;
    return static_cast<std::int64_t>(std::min(c, CELL_LIMIT));
}

// Since cellOf is monotone, a point shared by two boxes has its cell in both ranges, so touching
// boxes meet in some cell.
WalkGrid::CellRange WalkGrid::cellRange(const EdgeBox& box) const {
    return {cellOf(box.minX, originX_), cellOf(box.minY, originY_), cellOf(box.maxX, originX_),
            cellOf(box.maxY, originY_)};
}

const WalkGrid::Slot* WalkGrid::find(std::uint64_t key) const {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t s = hashOf(key) & mask; table_[s].key != EMPTY_KEY; s = (s + 1) & mask)
        if (table_[s].key == key) return &table_[s];
    return nullptr;
}

WalkGrid::Slot& WalkGrid::slotFor(std::uint64_t key) {
    // Grows before probing, as growing moves the slots. A table of 64 holds 32 cells and the next
    // call doubles it; being at most half full, it has an empty slot to end every probe.
    if (2 * (used_.size() + 1) > table_.size()) grow();
    const std::size_t mask = table_.size() - 1;
    std::size_t s = hashOf(key) & mask;
    while (table_[s].key != EMPTY_KEY && table_[s].key != key)
        s = (s + 1) & mask;
    if (table_[s].key == EMPTY_KEY) {
        table_[s].key = key;
        used_.push_back(static_cast<std::uint32_t>(s));
    }
    return table_[s];
}

void WalkGrid::grow() {
    std::vector<Slot> old(table_.size() * 2, Slot{EMPTY_KEY, -1});
    old.swap(table_);
    const std::size_t mask = table_.size() - 1;
    used_.clear();
    for (const Slot& o : old) {
        if (o.key == EMPTY_KEY) continue;
        std::size_t s = hashOf(o.key) & mask;
        while (table_[s].key != EMPTY_KEY)
            s = (s + 1) & mask;
        table_[s] = o;
        used_.push_back(static_cast<std::uint32_t>(s));
    }
}

void WalkGrid::insert(std::int32_t index, const EdgeBox& box) {
    if (index >= static_cast<std::int32_t>(boxes_.size())) {
        boxes_.resize(static_cast<std::size_t>(index) + 1);
        stamp_.resize(static_cast<std::size_t>(index) + 1, 0);
    }
    boxes_[index] = box;
    inserted_.push_back(index);
    const CellRange r = cellRange(box);
    // A box over 8 × 8 cells is still filed in them; one over 9 × 8 = 72 goes apart.
    if (!isFinite(box) || r.cells() > MAX_CELLS_PER_BOX) {
        apart_.push_back(index);
        return;
    }
    for (std::int64_t y = r.y0; y <= r.y1; ++y) {
        for (std::int64_t x = r.x0; x <= r.x1; ++x) {
            Slot& slot = slotFor(keyOf(x, y));
            entries_.push_back({box, index, slot.head});
            slot.head = static_cast<std::int32_t>(entries_.size() - 1);
        }
    }
}

void WalkGrid::clear() {
    // Resets just the slots taken, so clearing costs the cells entered, not the table size. Stamps
    // stay, as query_ keeps counting.
    for (std::uint32_t s : used_)
        table_[s] = Slot{EMPTY_KEY, -1};
    used_.clear();
    entries_.clear();
    apart_.clear();
    inserted_.clear();
}

void WalkGrid::candidates(const EdgeBox& box, std::vector<int>& out) const {
    out.clear();
    const CellRange r = cellRange(box);
    if (!isFinite(box) || r.cells() > static_cast<std::int64_t>(inserted_.size())) {
        for (std::int32_t i : inserted_)
            if (mayTouch(box, boxes_[i])) out.push_back(i);
        return;
    }
    // After a wrap-around old stamps could equal new query numbers, so they are wiped, and 0 stays
    // the mark for not seen.
    if (++query_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        query_ = 1;
    }
    for (std::int64_t y = r.y0; y <= r.y1; ++y) {
        for (std::int64_t x = r.x0; x <= r.x1; ++x) {
            const Slot* slot = find(keyOf(x, y));
            if (slot == nullptr) continue;
            for (std::int32_t e = slot->head; e >= 0; e = entries_[e].next) {
                const Entry& entry = entries_[e];
                if (!boxesTouch(box, entry.box) || stamp_[entry.item] == query_) continue;
                stamp_[entry.item] = query_;
                out.push_back(entry.item);
            }
        }
    }
    for (std::int32_t i : apart_)
        if (mayTouch(box, boxes_[i])) out.push_back(i);
    std::sort(out.begin(), out.end());
}

} // namespace vek
