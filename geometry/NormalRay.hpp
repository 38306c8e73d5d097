#pragma once

#include "base/Contour.hpp"
#include "geometry/EdgeGrid.hpp"

#include <optional>
#include <utility>

namespace vek {

// The ray from the exact midpoint M of a contour's first edge (start→next) along the
// edge's left normal, in double precision: the second opinion on the side of a contour
// once the bisector test has decided. Its count is immune to the float rounding of that
// test (M is exact, the first edge is left out by identity) and to vertices on the ray:
//   - half-open rule: a vertex on the ray's line counts as lying on its right, so an edge
//     crosses when exactly one end lies strictly on the left; a boundary that passes
//     through a vertex on the ray is counted once, one that only touches it twice or never;
//   - an edge along the ray's line (both ends on it) never crosses; the edges at its ends
//     decide by the same rule;
//   - a crossing exactly at M is not ahead of M and does not count.
class NormalRay {
  public:
    // None when c has no first edge, or the edge has no length or coordinates that are
    // not finite.
    static std::optional<NormalRay> ofFirstEdge(const Contour& c);

    // Edge u→n crosses the ray ahead of M. The contour's own first edge never does.
    bool crosses(const Vertex& u, const Vertex& n) const;

    // Where the ray leaves the box, as a multiple of the normal (whose length is the
    // edge's); NaN when M does not lie in the box.
    double exitParameter(const EdgeBox& box) const;
    // The x range of the ray from M to parameter tEnd.
    std::pair<double, double> xRange(double tEnd) const;
    // The y range of the ray between parameters 0 and tEnd over x in [xa, xb]; NaN ends
    // for a vertical ray, which may meet any y of its column.
    std::pair<double, double> yRangeOver(double xa, double xb, double tEnd) const;

  private:
    NormalRay(const Vertex* ownStart, double mx, double my, double dx, double dy)
        : ownStart_(ownStart), mx_(mx), my_(my), dx_(dx), dy_(dy) {}

    const Vertex* ownStart_; // the first edge is the one leaving this vertex
    double mx_, my_;         // M, mm
    double dx_, dy_;         // the left normal, as long as the edge
};

// Material lies on the left of the first edge when the normal ray crosses the boundary an
// odd number of times.
inline bool leftInsideByNormalRay(int crossings) {
    return crossings % 2 == 1;
}

} // namespace vek
