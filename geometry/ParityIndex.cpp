#include "geometry/ParityIndex.hpp"

#include "base/Constants.hpp"
#include "geometry/ContourWalk.hpp"
#include "geometry/FixedSegment.hpp"
#include "geometry/NormalRay.hpp"
#include "geometry/Primitives.hpp"

#include <cmath>
#include <utility>

namespace vek {

namespace {

double slack(double magnitude) {
    return roundingSlack(magnitude);
}

// Edge boxes widened by the slack, so a crossing rounded just outside an edge is still
// found in the edge's cells.
EdgeBox widened(const EdgeBox& b) {
    if (!isFinite(b)) return b;
    return {static_cast<float>(b.minX - slack(std::fabs(b.minX))),
            static_cast<float>(b.minY - slack(std::fabs(b.minY))),
            static_cast<float>(b.maxX + slack(std::fabs(b.maxX))),
            static_cast<float>(b.maxY + slack(std::fabs(b.maxY)))};
}

std::vector<EdgeBox> edgeBoxes(const CursorList<Contour>& list) {
    std::vector<EdgeBox> boxes;
    for (const Contour& k : list)
        forEachEdge(k, [&](const Vertex& u, const Vertex& n) {
            boxes.push_back(widened(edgeBoxOf(u, n)));
        });
    return boxes;
}

} // namespace

ParityIndex::ParityIndex(const CursorList<Contour>& list) : ParityIndex(list, edgeBoxes(list)) {}

ParityIndex::ParityIndex(const CursorList<Contour>& list, const std::vector<EdgeBox>& boxes)
    : grid_(boxes) {
    bool bounded = true;
    bounds_ = unionOf(boxes, bounded);
    int owner = 0;
    for (const Contour& k : list) {
        owners_[&k] = owner;
        const auto first = static_cast<int>(edges_.size());
        forEachEdge(k, [&](const Vertex& u, const Vertex& n) {
            edges_.push_back({&u, &n, owner});
        });
        ownEdges_.emplace_back(first, static_cast<int>(edges_.size()));
        ++owner;
    }
    alive_.assign(owner, 1);
    lastAdded_.assign(owner, -1);
}

int ParityIndex::ownerOf(const Contour& c) const {
    const auto it = owners_.find(&c);
    return it == owners_.end() ? -1 : it->second;
}

void ParityIndex::forget(const Contour& c) {
    const int owner = ownerOf(c);
    if (owner >= 0) alive_[owner] = 0;
}

template <typename F> void ParityIndex::forOwnEdges(int owner, F&& f) {
    const auto [first, last] = ownEdges_[owner];
    for (int k = first; k < last; ++k)
        if (f(edges_[k])) return;
    for (int k = lastAdded_[owner]; k >= 0; k = edges_[k].nextAdded)
        if (f(edges_[k])) return;
}

void ParityIndex::reversed(const Contour& c) {
    const int owner = ownerOf(c);
    if (owner < 0) return;
    // Every edge u→n of the ring is now n→u; the ray tests read the ends in order.
    forOwnEdges(owner, [](Edge& e) {
        std::swap(e.u, e.n);
        return false;
    });
}

void ParityIndex::splitEdge(const Contour& c, const Vertex& a, const Vertex& mid) {
    const int owner = ownerOf(c);
    if (owner < 0 || mid.next == nullptr) return;
    const Vertex* b = mid.next;
    Edge* split = nullptr;
    forOwnEdges(owner, [&](Edge& e) {
        if (e.u == &a && e.n == b) split = &e;
        return split != nullptr;
    });
    if (split == nullptr) return;
    // a→mid keeps the edge's number: its box lies within the one filed for a→b.
    split->n = &mid;
    const auto added = static_cast<int>(edges_.size());
    edges_.push_back({&mid, b, owner, lastAdded_[owner]});
    lastAdded_[owner] = added;
    grid_.insert(added, widened(edgeBoxOf(mid, *b)));
}

int ParityIndex::crossings(const Vertex& m, const Vertex& end) const {
    const FixedSegment ray(m, end);
    const double x0 = std::fmin(m.x, end.x) - slack(std::fabs(m.x) + std::fabs(end.x));
    const double x1 = std::fmax(m.x, end.x) + slack(std::fabs(m.x) + std::fabs(end.x));
    if (m.x == end.x) {
        // A vertical ray meets exactly the edges whose x range holds its x, wherever their
        // line puts the crossing: every row of its column.
        const double nan = std::nan("");
        grid_.candidatesInBand(
            x0, x1, [&](double, double) { return std::pair(nan, nan); }, candidates_);
    } else {
        // Every crossing the test accepts lies on the ray's line as evaluated in floats.
        const Line l = lineThroughPoints(m, end);
        const double slope = l.first;
        const double intercept = l.second;
        grid_.candidatesInBand(
            x0, x1,
            [&](double xa, double xb) {
                const double ya = slope * xa + intercept;
                const double yb = slope * xb + intercept;
                const double e =
                    slack(std::fabs(slope) * std::fmax(std::fabs(xa), std::fabs(xb)) +
                          std::fabs(intercept) + std::fmax(std::fabs(ya), std::fabs(yb)));
                return std::pair(std::fmin(ya, yb) - e, std::fmax(ya, yb) + e);
            },
            candidates_);
    }
    int count = 0;
    for (int k : candidates_) {
        const Edge& e = edges_[k];
        Vertex x;
        if (alive_[e.owner] && ray.crosses(*e.u, *e.n, x)) ++count;
    }
    return count;
}

int ParityIndex::normalCrossings(const NormalRay& ray) const {
    // Every edge the ray crosses lies in the edges' bounds, so the ray is searched only up
    // to where it leaves them; when M does not lie in them, every edge is tested.
    const double tEnd = ray.exitParameter(bounds_);
    if (tEnd >= 0 && std::isfinite(tEnd)) {
        const auto [x0, x1] = ray.xRange(tEnd);
        grid_.candidatesInBand(
            x0 - slack(std::fabs(x0)), x1 + slack(std::fabs(x1)),
            [&](double xa, double xb) {
                const auto [ya, yb] = ray.yRangeOver(xa, xb, tEnd);
                const double e = slack(std::fmax(std::fabs(ya), std::fabs(yb)));
                return std::pair(ya - e, yb + e);
            },
            candidates_);
    } else {
        candidates_.resize(edges_.size());
        for (std::size_t k = 0; k < edges_.size(); ++k)
            candidates_[k] = static_cast<int>(k);
    }
    int count = 0;
    for (int k : candidates_) {
        const Edge& e = edges_[k];
        if (alive_[e.owner] && ray.crosses(*e.u, *e.n)) ++count;
    }
    return count;
}

ParityResult ParityIndex::normalSide(const Contour& c) const {
    const std::optional<NormalRay> normal = sideRayOf(c);
    if (!normal) return ParityResult::Undecided;
    return sideByNormalCrossings(normalCrossings(*normal));
}

// The rays of leftSideParity, built by the same functions from the same floats.
ParityResult ParityIndex::test(const Contour& c) const {
    Vertex m, p, q;
    if (!parityRays(c, m, p, q)) return ParityResult::Undecided;
    const int left = crossings(m, p) - 1;
    const int right = crossings(m, q) - 1;
    const ParityResult bisector = parityFromCrossings(left, right);
    if (bisector == ParityResult::Undecided) return bisector;
    const std::optional<NormalRay> normal = NormalRay::ofFirstEdge(c);
    return settleSide(bisector,
                      normal ? std::optional<int>(normalCrossings(*normal)) : std::nullopt);
}

} // namespace vek
