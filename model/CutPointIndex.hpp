#pragma once

#include "base/Vertex.hpp"
#include "model/CutOrigin.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vek {

// The cut ends of one layer on a square grid of cells eight point tolerances wide, so
// that every end equal to a query (planar distance ≤ POINT_TOLERANCE, Vertex::equal)
// lies in the query's cell or in a neighbour whose border is within reach. It answers "the
// first end of the array equal to this point" over the ends not yet removed, exactly as a
// linear scan from the front would. Points with a coordinate that is not finite equal
// nothing and are not held.
class CutPointIndex {
  public:
    // Side of a grid cell, mm.
    static constexpr double CELL_SIZE = 8.0 * static_cast<double>(POINT_TOLERANCE);

    // The ends of a layer, point i being ends[i]; their coordinates are copied, and the
    // array must outlive the index for findAllEqualToEnd.
    explicit CutPointIndex(std::span<const CutEnd> ends);
    ~CutPointIndex();
    CutPointIndex(const CutPointIndex&) = delete;
    CutPointIndex& operator=(const CutPointIndex&) = delete;

    // The smallest index of a held point equal to q, or -1. Not const: it drops the removed
    // points at the front of the cells it visits.
    std::ptrdiff_t findFirstEqual(const Vertex& q) { return findFirstEqual(q.x, q.y); }
    std::ptrdiff_t findFirstEqual(float x, float y);
    // Every held point equal to (x, y), rising, into out: the answers findFirstEqual gives
    // one after another when each is removed before the next question, in one search.
    void findAllEqual(float x, float y, std::vector<std::uint32_t>& out);
    // findAllEqual at the position of end i, held or not: a chain asks at the ends it
    // takes, and the index knows each end's cell and whether its neighbours are in reach
    // from building, so the question needs no cell numbers and most often no table search.
    void findAllEqualToEnd(std::size_t i, std::vector<std::uint32_t>& out);
    void remove(std::size_t i) { store_.held[i] = 0; }
    bool holds(std::size_t i) const { return store_.held[i] != 0; }

    // A cell: its key (EMPTY_KEY for a free slot) and its range of entries.
    struct Bucket {
        std::uint64_t key;
        std::uint32_t begin; // into entries
        std::uint32_t end;
    };
    // A point in its cell's range: its coordinates, copied so that a search reads one
    // array, and its index in the list.
    struct Entry {
        float x, y;
        std::uint32_t id;
    };
    // The index's arrays. One index per layer is built after another on the same thread, so
    // the arrays of the last one are kept for the next (no fresh zeroed pages every layer).
    struct Storage {
        std::vector<std::uint8_t> held;
        std::vector<Entry> entries;       // grouped by cell, rising ids in each cell
        std::vector<Bucket> table;        // open addressing, size a power of two
        std::vector<std::uint64_t> cells; // key, then bucket, of each point
        std::vector<std::uint8_t> reach;  // NeighbourReach bits of each point
    };

  private:
    // The cells that may hold a point equal to a given one: its own cell (cx, cy), with its
    // bucket when known (else null), and the neighbours marked in `reach`.
    struct Neighbourhood {
        std::int64_t cx, cy;
        std::uint8_t reach;
        Bucket* home;
    };
    static Neighbourhood neighbourhoodOf(float x, float y);

    Bucket* find(std::uint64_t key);
    // f(bucket) for every cell of the neighbourhood that holds points, its removed points
    // at the front dropped first.
    template <typename F> void forEachCell(const Neighbourhood& near, F&& f);
    // The held points of the neighbourhood equal to (x, y), rising, into out (emptied first).
    void collectEqual(float x, float y, const Neighbourhood& near, std::vector<std::uint32_t>& out);
    bool equalsHeld(const Entry& e, float x, float y) const;
    Bucket& slotFor(std::uint64_t key);
    bool countCells(std::span<const CutEnd> ends, std::size_t capacity);
    void layOutCells();
    void fillCells(std::span<const CutEnd> ends);

    Storage store_;
    std::uint64_t mask_ = 0;
    std::span<const CutEnd> ends_;
};

} // namespace vek
