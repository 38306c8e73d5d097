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
// edge but through `reversed` and `splitEdge` (turning a contour's start is fine).
class ParityIndex {
  public:
    explicit ParityIndex(const CursorList<Contour>& list);

    ParityResult test(const Contour& c) const;
    // normalRaySide (ContourOps) of c against the list.
    ParityResult normalSide(const Contour& c) const;
    void forget(const Contour& c);
    // c, a contour of the list, was turned the other way round (Contour::reverse).
    void reversed(const Contour& c);
    // The edge a→b of c became a→mid→b, mid a new vertex inside the edge's box.
    void splitEdge(const Contour& c, const Vertex& a, const Vertex& mid);

  private:
    struct Edge {
        const Vertex* u;
        const Vertex* n;
        int owner;
        int nextAdded = -1; // the owner's edge added by a split before this one
    };
    ParityIndex(const CursorList<Contour>& list, const std::vector<EdgeBox>& boxes);
    // How many live edges the ray from m to end meets.
    int crossings(const Vertex& m, const Vertex& end) const;
    // How many live edges cross the normal ray.
    int normalCrossings(const NormalRay& ray) const;

    int ownerOf(const Contour& c) const;
    // f(edge) for the owner's edges, filed and added, until it returns true.
    template <typename F> void forOwnEdges(int owner, F&& f);

    std::vector<Edge> edges_;
    std::unordered_map<const Contour*, int> owners_;
    std::vector<std::pair<int, int>> ownEdges_; // per owner: its filed edges [first, last)
    std::vector<int> lastAdded_;                // per owner: its last edge added by a split, or -1
    std::vector<char> alive_;
    EdgeGrid grid_;
    EdgeBox bounds_; // round every finite (widened) edge box
    mutable std::vector<int> candidates_;
};

} // namespace vek
