#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "base/Vertex.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vek {

// The region two layers share, from the slice contours of both: two closed contours are
// intersected by inserting their crossings into both rings, labelling the four pieces of
// edge at each crossing as inside or outside the other contour, and walking the rings with
// a switch where one leaves the other. Contours that do not cross are told apart by a ray
// parity test. Open contours and contours without a ring take no part.

// Label letters of the four pieces of edge at a crossing (CrossingLinks::labels).
inline constexpr std::uint8_t PIECE_INSIDE = 'I';
inline constexpr std::uint8_t PIECE_OUTSIDE = 'X';

enum class PieceSide { Undecided, Inside, Outside };

// The region common to the contours of `list` (both layers' slice contours, the lower
// layer's first): every pair i < j in list order is combined with the first contour of the
// result so far (with none, the pair itself). One contour per layer gives their
// intersection; no common material gives an empty list. Clears the contours' visited flags.
std::unique_ptr<CursorList<Contour>> commonRegion(CursorList<Contour>& list);
// The intersection of the first two contours of `list`: a list holding a new contour when
// they cross (traced by clipIntersect, or, where its walk cannot read the labels, the
// largest piece of their overlap by polygon clipping), otherwise a copy of the one that lies inside
// the other (classification 0 once the two are classified together; the contours of `list` are
// classified in place), or an empty list when they lie apart. Fewer than two contours give an empty
// list.
std::unique_ptr<CursorList<Contour>> intersectFirstTwo(CursorList<Contour>& list);
// Replaces a's ring by the boundary of the piece of a ∩ b that holds the walk's first switch,
// running the way a does, entered at the crossing the walk handled first; every vertex of it
// takes the z a's start had. a is left as it was when the two are the same contour or cross
// fewer than twice (true), and when the walk closes no ring, never switches or traces more
// than either contour encloses (false: the labels could not be read). b is not changed.
bool clipIntersect(Contour& a, const Contour& b);
// What the intersection of two contours knows of the vertices that stand for their
// crossings: each one's partner (the vertex standing for the same crossing on the other
// ring), the labels of the four pieces of edge at the crossing, and whether the switching
// walk has passed it. Held beside the rings while two contours are intersected: a vertex
// record has no field for it. Partners share their labels and their walked flag.
class CrossingLinks {
  public:
    using Labels = std::array<std::uint8_t, 4>;

    // a and b stand for one crossing; neither stands for another one yet.
    void link(Vertex* a, Vertex* b);
    // Null for a vertex that stands for no crossing.
    Vertex* partner(const Vertex* v) const;
    bool crosses(const Vertex* v) const { return find(v) != nullptr; }
    // The labels written so far, 0 in the slots still free; all 0 for a vertex that
    // stands for no crossing.
    Labels labels(const Vertex* v) const;
    // Writes the letter into the first free slot of v's crossing, if any is free.
    void addLabel(const Vertex* v, std::uint8_t letter);
    bool walked(const Vertex* v) const;
    // Marks v's crossing as passed by the walk.
    void markWalked(const Vertex* v);

  private:
    struct Crossing {
        Vertex* a = nullptr;
        Vertex* b = nullptr;
        Labels labels{};
        bool walked = false;
    };
    const Crossing* find(const Vertex* v) const;
    Crossing* find(const Vertex* v);
    std::vector<Crossing> crossings_;
    std::unordered_map<const Vertex*, std::size_t> at_; // both vertices of each crossing
};

// The first steps of clipIntersect, b already running the way a does: marks and links every
// crossing of the two rings (an end of either edge within POINT_TOLERANCE of the crossing
// stands for it, else a new vertex is inserted in order along the edge), then, when there
// are at least two, labels the four pieces at each crossing into the labels of both partners:
// 0 a's incoming, 1 a's outgoing, 2 b's incoming, 3 b's outgoing (undecided labels are
// skipped, so later ones move down a slot). Returns how many crossings were linked.
int markAndLabelCrossings(Contour& a, Contour& b, float z, CrossingLinks& links);
// Where the piece of edge p→q lies against c: the two rays along its perpendicular
// bisector from its midpoint both cross c an odd number of times (inside), both an even
// number (outside), or neither (undecided: a ray through a vertex). p and q take z for the
// test only. A triangle c gets the midpoint of its first edge as a fourth vertex first.
PieceSide labelPiece(Vertex& p, Vertex& q, Contour& c, float z);
// Same vertex count and classification, and every vertex of a has an exact (x, y) twin in b,
// counted over all vertex pairs.
bool sameContour(const Contour& a, const Contour& b);

} // namespace vek
