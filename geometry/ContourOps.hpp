#pragma once

#include "model/Contour.hpp"
#include "model/CursorList.hpp"

#include <memory>

namespace vek {

// Operations on closed contours shared by the slicer, the fill and path ordering. Rings
// are walked by next links from start until start comes round again. Open contours
// (isOpen set) are never walked as rings: the operations below treat them as stated.

// Trapezoid sum Σ (next.x − u.x)·(u.y + next.y)/2; negative means counter-clockwise.
// -1 for a missing contour, 0 for one without start (or an open one).
float signedArea(const Contour* c);
bool isCounterClockwise(const Contour* c);
// Minima start at 1e8 and maxima at -1e8; strict comparisons. A missing contour leaves
// the outputs unchanged.
void boundingBox(const Contour* c, float& minX, float& maxX, float& minY, float& maxY);

// Removes vertices closer than tol (mm) to the line through their neighbours. Never brings
// a ring below three vertices and always ends (coincident or NaN vertices included).
void removeFlatVertices(Contour& c, float tol);
// Removes vertices where the edge slope changes by less than `degrees`. Same guarantees.
void removeStraightVertices(Contour& c, float degrees);

enum class ParityResult { Undecided, LeftInside, LeftOutside };
// Perpendicular-bisector ray test from the midpoint of start→next against every edge of
// every contour of the list (c included). An open contour of the list is walked as a
// chain; an open c is Undecided.
ParityResult leftSideParity(const CursorList<Contour>& list, const Contour& c);

// Inserts a tagged vertex pair at every crossing of the two contours (tags tagBase + 1,
// tagBase + 2, …). Returns how many crossings were found.
int insertTaggedCrossings(Contour& a, Contour& b, int tagBase);
// Re-joins two tagged contours at their common tags; null when they share no tag. The
// caller then removes a and b from its list and deletes them with releaseRing first.
std::unique_ptr<CursorList<Contour>> spliceAtTags(Contour& a, Contour& b);

// A new list holding a deep copy of each contour, in order.
std::unique_ptr<CursorList<Contour>> copyContourList(const CursorList<Contour>& list);

} // namespace vek
