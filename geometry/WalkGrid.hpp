#pragma once

#include "geometry/EdgeGrid.hpp"

#include <cstdint>
#include <vector>

namespace vek {

// The edges filed so far by one walk along a ring, on a grid of square cells a few edges
// wide, of which only the cells the walk has entered are stored (in a hash table). A dense
// grid over the ring's box cannot have cells that small: its cells would hold dozens of the
// walk's edges each, and every query would go through them all. Queries are expected to be
// edges of the same ring, a few cells wide: a box much larger than the cells costs a
// lookup per cell it covers.
//
// candidates() answers exactly the filed boxes that mayTouch the query, ascending, each
// once, as a test of every filed box would. Boxes that are not finite or that span many
// cells are kept apart and tested against every query.
class WalkGrid {
  public:
    // Cells of side `cell` (mm) from the corner (originX, originY); a side that is not a
    // positive finite number gives one cell for everything.
    WalkGrid(float originX, float originY, double cell);
    // Cells a few `meanExtent`s wide (the mean side of the boxes to be filed, mm) from the
    // corner of `bounds` (or from 0 where that is not finite).
    WalkGrid(const EdgeBox& bounds, double meanExtent);

    // Files box under index, which is larger than every index filed since the last clear.
    void insert(std::int32_t index, const EdgeBox& box);
    // Forgets every box filed; the table keeps its size for the next walk.
    void clear();
    void candidates(const EdgeBox& box, std::vector<int>& out) const;

  private:
    struct Slot {
        std::uint64_t key;
        std::int32_t head; // last entry filed in the cell
    };
    // The box rides along: a query reads the entries of its cells one after another and
    // needs nothing else until a box touches.
    struct Entry {
        EdgeBox box;
        std::int32_t item;
        std::int32_t next; // the entry filed before it in the same cell, -1 at the end
    };
    struct CellRange {
        std::int64_t x0, y0, x1, y1;
        std::int64_t cells() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };

    std::int64_t cellOf(float v, float origin) const;
    CellRange cellRange(const EdgeBox& box) const;
    const Slot* find(std::uint64_t key) const;
    Slot& slotFor(std::uint64_t key);
    void grow();

    float originX_, originY_;
    double inverse_;                  // cells per mm; 0 for a single cell
    std::vector<Slot> table_;         // open addressing, size a power of two
    std::vector<std::uint32_t> used_; // slots taken since the last clear
    std::vector<Entry> entries_;
    std::vector<std::int32_t> apart_;          // tested against every query, rising
    std::vector<std::int32_t> inserted_;       // every index filed, rising
    std::vector<EdgeBox> boxes_;               // per index
    mutable std::vector<std::uint32_t> stamp_; // per index: the last query that saw it
    mutable std::uint32_t query_ = 0;
};

} // namespace vek
