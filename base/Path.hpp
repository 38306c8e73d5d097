#pragma once

#include "base/Vertex.hpp"

#include <cstdint>

namespace vek {

// An open chain of vertices deposited from head to tail (a raster or support path). The
// path owns its vertices.
class Path {
  public:
    Vertex* head = nullptr;
    Vertex* tail = nullptr;
    Vertex* cursor = nullptr;
    bool armed = true;
    bool assigned = false;   // claimed by an island during grouping
    bool nearerEnd = false;  // the tail is nearer than the head to the current point
    bool eligible = false;   // every contour of its island is ordered
    std::int32_t islandIndex = 0;
    std::int32_t sequenceNumber = 0;  // 0 = not ordered

    Path() = default;
    // Takes over the chain that starts at `first` and finds its tail along next.
    explicit Path(Vertex* first);
    ~Path();
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    void reset() {
        armed = true;
        cursor = head;
    }
    bool next(Vertex*& out);
    // The tail, found by walking from the head.
    Vertex* last() const;
    int vertexCount() const;
    // Replaces the chain by a new chain of new vertices in the opposite order; the island
    // index and sequence number stay.
    void reverseInPlace();
    // A new path on a copy of the chain, with the same flags and numbers.
    Path* deepCopy() const;
};

} // namespace vek
