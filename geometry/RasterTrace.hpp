#pragma once

#include "base/Contour.hpp"
#include "base/Vertex.hpp"
#include "geometry/EdgeGrid.hpp"
#include "geometry/FillForms.hpp"
#include "geometry/ScanLines.hpp"

#include <memory>
#include <unordered_set>
#include <vector>

namespace vek {

// Holds every vertex one raster run makes (crossings and copies of boundary vertices) until
// the paths have taken theirs; the rest goes with the pool.
class VertexPool {
  public:
    VertexPool() = default;
    VertexPool(const VertexPool&) = delete;
    VertexPool& operator=(const VertexPool&) = delete;

    Vertex* make(float x, float y, float z);
    // Deletes every vertex not in `kept` and forgets them all.
    void keepOnly(const std::unordered_set<Vertex*>& kept);

  private:
    std::vector<std::unique_ptr<Vertex>> vertices_;
};

// The raster direction θ (rad) and what follows from it.
struct RasterFrame {
    explicit RasterFrame(float theta);
    // Signed distance across the raster direction: −sin θ·x + cos θ·y.
    float sweep(const Vertex& p) const { return -sinTheta * p.x + cosTheta * p.y; }

    float theta, sinTheta, cosTheta;
    // −1 while θ lies strictly between 1.570796325 and 4.7123889750 (cos θ < 0): the lines
    // then come in the order of falling intercepts.
    float sigma;
};

// Walks one closed contour from its vertex of smallest sweep round to it again, adds every
// crossing of its edges with the scan lines to `table` (a line through a vertex is met by
// neither edge) and links the joining runs along the boundary: each run is a chain from the
// crossing on an odd line to the crossing on the next even line, or from an even line to
// the next odd one, always leading to the higher-numbered line, through copies of the
// boundary vertices between them.
void traceContour(const Contour& c, const RasterFrame& frame, const ScanLines& lines,
                  CrossingTable& table, VertexPool& pool, const FillForms* forms);

} // namespace vek
