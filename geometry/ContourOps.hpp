#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "geometry/NormalRay.hpp"

#include <memory>
#include <optional>

namespace vek {

class NodeRing;

// Operations on closed contours shared by the slicer, the fill and path ordering. Rings
// are walked by next links from start until start comes round again. Open contours
// (isOpen set) are never walked as rings: the operations below treat them as stated.

// Trapezoid sum Σ (next.x − u.x)·(u.y + next.y)/2; negative means counter-clockwise.
// -1 for a missing contour, 0 for one without start (or an open one).
float signedArea(const Contour* c);
// One edge's term of that sum, from u to n; every form of a ring sums it, so that their
// areas agree bit for bit.
inline float trapezoidTerm(float ux, float uy, float nx, float ny) {
    return (nx - ux) * (uy + ny) / 2;
}
bool isCounterClockwise(const Contour* c);
// Minima start at 1e8 and maxima at -1e8; strict comparisons. A missing contour leaves
// the outputs unchanged.
void boundingBox(const Contour* c, float& minX, float& maxX, float& minY, float& maxY);

// The two clean-up passes examine every vertex once, from the successor of start round to
// start (a removed start hands the start to its successor), and re-examine nothing but the
// next vertex against its new neighbour. They never bring a ring below three vertices,
// always end (coincident, NaN and two-vertex rings included) and leave open or empty
// contours alone. Removals do not drift: a vertex goes only when, besides its own test,
// every vertex removed since its kept predecessor would still pass the same test between
// the ends of the new edge (the vertices removed just after start count again when start
// is examined last).
//
// Removes vertices closer than tol (mm) to the line through their neighbours; a vertex
// between two coincident neighbours has no such line and stays.
void removeFlatVertices(Contour& c, float tol);
// Removes vertices where the edge slope changes by less than `degrees`. Slopes, not
// directions: a spike's tip goes, the middle of two vertical edges stays, and a vertex on
// a neighbour (undefined slope) goes.
void removeStraightVertices(Contour& c, float degrees);
// The same, but a vertex also stays when it (or a vertex removed before it) would lie
// `maxDeviation` mm or more off the new edge: on a finely divided curve of large radius the
// angle alone lets a chord cut across the material by several micrometres.
void removeStraightVertices(Contour& c, float degrees, float maxDeviation);
// The passes on a ring of nodes: the same removals, the removed nodes unlinked, start and
// cursor moved on as on a contour.
void removeFlatVertices(NodeRing& ring, float tol);
void removeStraightVertices(NodeRing& ring, float degrees);
void removeStraightVertices(NodeRing& ring, float degrees, float maxDeviation);

enum class [[nodiscard]] ParityResult{Undecided, LeftInside, LeftOutside};
// Which side of c is material, seen from the midpoint M of its first edge (start→next),
// against every edge of every contour of the list, which must hold c.
// First the perpendicular-bisector ray test: two rays from M, counting crossings with the
// edges (starting at -1 for the first edge itself). A count that cannot be right (an even
// sum: a ray through a vertex or along an edge) gives Undecided; the caller moves start on
// and asks again. An open contour of the list is walked as a chain up to its tail; an open
// c, or one without a first edge, is Undecided.
// Once that test decides, the side is taken from the normal ray (NormalRay), which counts
// rightly where the bisector test miscounts twice and still decides (a vertex on each ray,
// or its own edge missed through float rounding); where both agree nothing changes. For a
// first edge of no length the bisector test's verdict stands.
ParityResult leftSideParity(const CursorList<Contour>& list, const Contour& c);
// The side by the normal ray alone, for a contour that the bisector test could not decide
// from any start: Undecided only when c has no usable first edge or encloses no area. The slicer
// asks it last, so that float rounding of the bisector rays (large coordinates, vertices on both
// rays) cannot leave an ordinary ring without a side.
ParityResult normalRaySide(const CursorList<Contour>& list, const Contour& c);
// The ray normalRaySide counts on: none for an open c, one that encloses no area, or one
// without a usable first edge.
std::optional<NormalRay> sideRayOf(const Contour& c);
// normalRaySide's verdict from the crossings counted on that ray.
ParityResult sideByNormalCrossings(int crossings);
// The two rays of the bisector test: from m, the midpoint of start→next, along its
// perpendicular bisector to the edge of the work area, p on the left of start→next and q
// on the right. False (Undecided) for an open c, one without a first edge, or a bisector
// that misses the work area.
bool parityRays(const Contour& c, Vertex& m, Vertex& p, Vertex& q);
// The bisector test's verdict from the crossings counted on each ray less the edge
// start→next itself.
ParityResult parityFromCrossings(int left, int right);
// The final verdict: Undecided when the bisector test is; otherwise the side the normal
// ray's crossing count gives, or the bisector verdict when there is no normal ray.
ParityResult settleSide(ParityResult bisector, std::optional<int> normalCrossings);

// Inserts a tagged vertex pair at every crossing (segmentIntersection, touching counts) of
// the two contours' edges as they were on entry (tags tagBase + 1, tagBase + 2, …): on the
// contour with more vertices (a on a tie) 0.00001 mm down-left of the crossing, on the
// other as far up-right, each ordered along its edge by distance from the edge's start.
// A vertex that falls on or beyond another of its edge is dropped, leaving its partner
// unmatched. Open chains take part through their edges up to the tail. Returns how many
// crossings were found (dropped ones included); 0 when a and b are one contour.
int insertTaggedCrossings(Contour& a, Contour& b, int tagBase);
// One crossing x of edge p→pn (on the contour with more vertices) with edge q→qn, as
// insertTaggedCrossings places it: both vertices tagged tag, one 0.00001 mm down-left of x
// on p→pn, one as far up-right on q→qn, each ordered along its edge by distance from the
// edge's start and dropped when it does not fall strictly between two vertices of it.
void insertCrossingPair(Vertex* p, Vertex* pn, Vertex* q, Vertex* qn, const Vertex& x, int tag);
// Re-joins two closed tagged contours at their common tags (pairs in a's ring order, the
// first vertex of b with a's tag, both tags then cleared; unmatched tags are ignored). The
// result holds one new contour (classification 2) per ring formed, entered at the first
// pair's vertex of a on it; next and prev are consistent on every ring. Null when they
// share no tag, when a and b are one contour and when either is open. The caller then
// removes a and b from its list and deletes them with releaseRing first.
std::unique_ptr<CursorList<Contour>> spliceAtTags(Contour& a, Contour& b);

// A new list holding a deep copy of each contour, in order.
std::unique_ptr<CursorList<Contour>> copyContourList(const CursorList<Contour>& list);

} // namespace vek
