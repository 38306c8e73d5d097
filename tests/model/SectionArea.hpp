#pragma once

#include "base/CursorList.hpp"
#include "base/Vertex.hpp"

#include <vector>

// An independent measure of a solid's cross-section, made without chaining: every facet is
// cut by the plane on its own and its segment is oriented from the facet's winding, so that
// the material of a closed, outward-facing mesh lies on the segment's left. Used to check
// the slicer's contours from outside.

namespace vek::test {

struct SectionSegment {
    double ax, ay, bx, by;
};

// The oriented cut segments of every facet crossing the plane at z (facets in the plane and
// single-point contacts give none).
std::vector<SectionSegment> sectionSegments(const std::vector<Facet>& facets, float z);

// True when a facet vertex lies exactly at height z: the cut is then not unique and the
// segment measure does not apply.
bool vertexOnPlane(const std::vector<Facet>& facets, float z);

// The area of the cross-section, mm²: the region where the winding number of the segments
// is positive (bodies unite, inward-facing shells subtract). Exact (a shoelace sum over the
// segments) where the winding never exceeds one; where bodies overlap, the overlap counted
// twice by that sum is measured on `scanlines` lines across the section and taken off.
double sectionArea(const std::vector<SectionSegment>& segments, int scanlines = 4096);

// True when every facet edge meets exactly one other facet edge running the other way
// (coordinates compared exactly).
bool closedMesh(const std::vector<Facet>& facets);

} // namespace vek::test
