#pragma once

#include "base/Vertex.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vek {

// Axis-aligned box of one edge, mm. Closed: boxes that share only a side or a corner touch.
// An edge with a coordinate that is not finite gets NaN sides.
struct EdgeBox {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// Inline: the self-crossing search takes a box for every edge it files.
inline EdgeBox edgeBoxOf(float ax, float ay, float bx, float by) {
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan};
    }
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}
inline EdgeBox edgeBoxOf(const Vertex& a, const Vertex& b) {
    return edgeBoxOf(a.x, a.y, b.x, b.y);
}
// Closed overlap on both axes; a box with a NaN side never touches anything.
inline bool boxesTouch(const EdgeBox& a, const EdgeBox& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}
inline bool isFinite(const EdgeBox& b) {
    return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) &&
           std::isfinite(b.maxY);
}
// What a search must test against a box: every box it touches, and every box when either is
// not finite.
inline bool mayTouch(const EdgeBox& a, const EdgeBox& b) {
    return !isFinite(a) || !isFinite(b) || boxesTouch(a, b);
}
// The box round every finite box of the list; `bounded` is cleared when one is not finite.
EdgeBox unionOf(const std::vector<EdgeBox>& boxes, bool& bounded);

// The mean side of the finite boxes of a list, mm.
double meanExtent(const std::vector<EdgeBox>& boxes);

// A uniform grid of edge boxes that answers "which inserted boxes may touch this one". The
// answer holds every inserted box that touches (two boxes that share a point share a cell,
// the cell mapping being monotone); boxes that are not finite or that span many cells are
// kept apart and answered to every query, so no pair a segment test could accept is ever
// missed. Boxes may be inserted one by one between queries.
class EdgeGrid {
  public:
    // A grid over `bounds` (finite) sized for about `expected` boxes whose sides are
    // typically `extent` long (mm).
    EdgeGrid(const EdgeBox& bounds, int expected, double extent);
    // A grid holding every box of the list, box k under index k.
    explicit EdgeGrid(const std::vector<EdgeBox>& boxes);

    void insert(int index, const EdgeBox& box);
    // Forgets every box; the cells stay, so a grid can serve one search after another over
    // the same area at the cost of what the last search filed.
    void clear();
    // Indices of the inserted boxes that may touch `box`, ascending, each once; `out` is
    // overwritten.
    void candidates(const EdgeBox& box, std::vector<int>& out) const;

    // Indices of the inserted boxes that may hold a point (x, y) with x in [x0, x1] and y in
    // the interval yRange(xa, xb) returns for every x of [xa, xb] (an interval of doubles
    // that must cover the band over that stretch; NaN ends take every row). Ascending, each
    // once; boxes kept apart are always answered.
    template <typename YRange>
    void candidatesInBand(double x0, double x1, YRange yRange, std::vector<int>& out) const;

  private:
    struct CellRange {
        int x0, y0, x1, y1;
        long long cells() const { return static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    struct Entry {
        std::int32_t item;
        std::int32_t next; // next entry of the same cell, -1 at the end
        std::int32_t cell;
    };
    CellRange cellRange(const EdgeBox& box) const;
    int cellOf(float v, float origin, float inverse, int n) const;

    float originX_ = 0, originY_ = 0, inverseW_ = 0, inverseH_ = 0;
    int nx_ = 1, ny_ = 1;
    std::vector<std::int32_t> cellHead_;
    std::vector<Entry> entries_;
    std::vector<std::int32_t> apart_;          // not filed in cells: tested against every query
    std::vector<std::int32_t> inserted_;       // every index, in insertion order
    std::vector<EdgeBox> boxes_;               // per index
    mutable std::vector<std::uint32_t> stamp_; // per index: the last query that saw it
    mutable std::uint32_t query_ = 0;
};

template <typename YRange>
void EdgeGrid::candidatesInBand(double x0, double x1, YRange yRange, std::vector<int>& out) const {
    out.clear();
    if (cellHead_.empty() || !(x0 <= x1)) {
        for (std::int32_t i : inserted_)
            out.push_back(i);
        return;
    }
    if (++query_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        query_ = 1;
    }
    const int c0 = cellOf(static_cast<float>(x0), originX_, inverseW_, nx_);
    const int c1 = cellOf(static_cast<float>(x1), originX_, inverseW_, nx_);
    for (int c = std::max(0, c0 - 1); c <= std::min(nx_ - 1, c1 + 1); ++c) {
        // The stretch of x that maps to column c, widened past the float rounding of the
        // mapping; the outer columns also take everything beyond the grid.
        double xa = x0, xb = x1;
        if (inverseW_ > 0) {
            const double width = 1.0 / inverseW_;
            const double slack =
                1e-3 * width + 1e-6 * (std::abs(double(originX_)) + width * (c + 1));
            if (c > 0) xa = std::max(x0, originX_ + width * c - slack);
            if (c < nx_ - 1) xb = std::min(x1, originX_ + width * (c + 1) + slack);
        }
        if (!(xa <= xb)) continue;
        const auto [yLo, yHi] = yRange(xa, xb);
        const int r0 = yLo == yLo ? cellOf(static_cast<float>(yLo), originY_, inverseH_, ny_) : 0;
        const int r1 =
            yHi == yHi ? cellOf(static_cast<float>(yHi), originY_, inverseH_, ny_) : ny_ - 1;
        for (int r = std::max(0, r0 - 1); r <= std::min(ny_ - 1, r1 + 1); ++r) {
            for (std::int32_t e = cellHead_[static_cast<std::size_t>(r) * nx_ + c]; e >= 0;
                 e = entries_[e].next) {
                const std::int32_t i = entries_[e].item;
                if (stamp_[i] == query_) continue;
                stamp_[i] = query_;
                out.push_back(i);
            }
        }
    }
    out.insert(out.end(), apart_.begin(), apart_.end());
    std::sort(out.begin(), out.end());
}

} // namespace vek
