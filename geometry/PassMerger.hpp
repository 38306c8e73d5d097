#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "geometry/FillForms.hpp"

#include <memory>
#include <vector>

namespace vek {

// Joins the loops of one list that cross each other into the outline of their union and
// drops the loops that do not bound material:
// 1. every pair (A before B) gets tagged vertex pairs at its crossings, tags unique over the
//    list;
// 2. contours sharing a tag are spliced there, first A in list order with the first B that
//    shares a tag, the walk starting again from the head after each splice; a contour
//    that shares no tag with any other (its partners were dropped, or sit in itself) can
//    never be spliced, since later contours only carry tags of earlier ones, and is passed
//    over for good (marked visited);
// 3. each loop in list order is kept when material lies on its left, deleted when not; an
//    undecided loop is turned one vertex and tested once more, and kept if still undecided.
// Open contours take no part and stay in the list.
// With `forms`, their plain searches run instead of the indexed ones.
void mergeLoops(CursorList<Contour>& list, const FillForms* forms = nullptr);

// Steps of the merge that its plain form shares.
// A vertex of c carries a positive (crossing) tag.
bool hasPositiveTag(const Contour& c);
// Replaces a and b in the list by the contours made from their rings (appended, and listed
// in `made`); a and b are freed, their vertices live on in the new rings.
void replaceSpliced(CursorList<Contour>& list, Contour* a, Contour* b,
                    std::unique_ptr<CursorList<Contour>> parts, std::vector<Contour*>& made);

} // namespace vek
