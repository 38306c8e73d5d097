#pragma once

#include "base/Vertex.hpp"

#include <cstdint>

namespace vek {

// Classification values of a contour.
inline constexpr std::int32_t CLASS_HOLE = 0;       // made clockwise by a fill step; a hole
inline constexpr std::int32_t CLASS_MATERIAL = 1;   // oriented with the material on its left
inline constexpr std::int32_t CLASS_UNDECIDED = 2;  // not classified yet

// A closed ring of vertices linked by next and prev and entered at `start`, or, when
// isOpen is set, an open chain from `start` (its head has no prev, its tail no next).
// The contour owns the vertices of its ring.
class Contour {
  public:
    Vertex* start = nullptr;
    Vertex* cursor = nullptr;
    bool armed = true;
    bool visited = false;
    std::int32_t classification = CLASS_UNDECIDED;
    bool isOpen = false;
    std::int32_t islandIndex = 0;
    std::int32_t sequenceNumber = 0;  // position in the layer's deposition order; 0 = none
    float area = 0;                   // absolute area, mm², written by island grouping
    // Index, in list order, of a facet of the solid whose cut gave this slice contour; -1
    // when unknown (contours not made by the slicer). Ties the contour to its closed shell.
    std::int32_t sourceFacet = -1;

    Contour() = default;
    ~Contour();
    Contour(const Contour&) = delete;
    Contour& operator=(const Contour&) = delete;

    // start = cursor = v, armed, visited cleared.
    void setRing(Vertex* v);
    // Armed, cursor on start, visited cleared.
    void reset();
    // Ring walk: the first call after reset delivers start, every further call the next
    // vertex; false when the walk arrives at start again (or, on an open chain, runs off
    // its tail).
    bool next(Vertex*& out);
    int vertexCount() const;
    // Swaps next and prev of every vertex of a closed ring; an open contour is unchanged.
    void reverse();
    float perimeter() const;
    void roundVertices(float n);
    // A new contour with a new ring at the same coordinates in the same order, the same
    // classification and isOpen, armed.
    Contour* deepCopy() const;
    // Links v right after start (gives a triangle its fourth vertex).
    void insertAfterStart(Vertex* v);
    // Forgets the ring without deleting its vertices (their owner is now elsewhere).
    void releaseRing() { start = cursor = nullptr; }
};

} // namespace vek
