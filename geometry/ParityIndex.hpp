#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "geometry/ContourOps.hpp"
#include "geometry/EdgeGrid.hpp"
#include "geometry/NormalRay.hpp"

#include <unordered_map>
#include <vector>

namespace vek {

// leftSideParity (ContourOps) for the contours of one list, with the list's edges filed
// once in an EdgeGrid: each ray (the two bisector rays, then the normal ray) is tested only
// against the edges filed along it, which gives the same counts, and so the same answer,
// as testing every edge. The list may lose
// contours between tests (forget them here first); it must not gain any, nor change an
// edge (turning a contour's start is fine).
class ParityIndex {
  public:
    explicit ParityIndex(const CursorList<Contour>& list);

    ParityResult test(const Contour& c) const;
    void forget(const Contour& c);

  private:
    struct Edge {
        const Vertex* u;
        const Vertex* n;
        int owner;
    };
    ParityIndex(const CursorList<Contour>& list, const std::vector<EdgeBox>& boxes);
    // How many live edges the ray from m to end meets.
    int crossings(const Vertex& m, const Vertex& end) const;
    // How many live edges cross the normal ray.
    int normalCrossings(const NormalRay& ray) const;

    std::vector<Edge> edges_;
    std::unordered_map<const Contour*, int> owners_;
    std::vector<char> alive_;
    EdgeGrid grid_;
    EdgeBox bounds_; // round every finite (widened) edge box
    mutable std::vector<int> candidates_;
};

} // namespace vek
