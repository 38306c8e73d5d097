/*
 * Builds a ray from a contour's first edge, tests edges against it and bounds the stretch of it
 * that a search must cover. Positions along it are M plus t times the normal: exitParameter gives
 * the tEnd that xRange and yRangeOver take, once checked to be finite. The ray points at the
 * contour's start vertex, so that vertex must outlive it.
 */
#include "geometry/NormalRay.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vek {

std::optional<NormalRay> NormalRay::ofFirstEdge(const Contour& c) {
    if (c.start == nullptr || c.start->next == nullptr) return std::nullopt;
    const Vertex& a = *c.start;
    const Vertex& b = *c.start->next;
    // Sums and differences of two floats are exact in double: M lies on the edge.
    const double mx = (double(a.x) + b.x) / 2;
    const double my = (double(a.y) + b.y) / 2;
    const double dx = -(double(b.y) - a.y);
    const double dy = double(b.x) - a.x;
    if (!std::isfinite(mx) || !std::isfinite(my) || (dx == 0 && dy == 0)) return std::nullopt;
    return NormalRay(&a, mx, my, dx, dy);
}

bool NormalRay::crosses(const Vertex& u, const Vertex& n) const {
    if (&u == ownStart_ && &n == ownStart_->next) return false;
    const double ux = u.x - mx_, uy = u.y - my_;
    const double nx = n.x - mx_, ny = n.y - my_;
    // Positive: strictly on the left of the ray.
    const double tu = dx_ * uy - dy_ * ux;
    const double tn = dx_ * ny - dy_ * nx;
    if ((tu > 0) == (tn > 0)) return false;
    // Along the ray, where the edge meets its line: s = (su·tn − sn·tu) / (tn − tu).
    const double su = dx_ * ux + dy_ * uy;
    const double sn = dx_ * nx + dy_ * ny;
    const double num = su * tn - sn * tu;
    const double den = tn - tu;
    // The ends lie on different sides, so den is not zero and the signs alone decide. With M (1,
    // 0) and normal (0, 2), edge (0, 3)→(4, 3) gives num −48 and den −8: ahead.
    return den > 0 ? num > 0 : num < 0;
}

double NormalRay::exitParameter(const EdgeBox& box) const {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Written as a negation so that NaN bounds also end here.
    if (!(box.minX <= mx_ && mx_ <= box.maxX && box.minY <= my_ && my_ <= box.maxY)) return nan;
    const double inf = std::numeric_limits<double>::infinity();
    const double tx = dx_ > 0 ? (box.maxX - mx_) / dx_ : dx_ < 0 ? (box.minX - mx_) / dx_ : inf;
    const double ty = dy_ > 0 ? (box.maxY - my_) / dy_ : dy_ < 0 ? (box.minY - my_) / dy_ : inf;
    return std::min(tx, ty);
}

std::pair<double, double> NormalRay::xRange(double tEnd) const {
    const double x = mx_ + tEnd * dx_;
    return {std::min(mx_, x), std::max(mx_, x)};
}

std::pair<double, double> NormalRay::yRangeOver(double xa, double xb, double tEnd) const {
    if (dx_ == 0) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    // Clamping keeps columns that reach behind M or past tEnd within the searched stretch.
    const double ta = std::clamp((xa - mx_) / dx_, 0.0, tEnd);
    const double tb = std::clamp((xb - mx_) / dx_, 0.0, tEnd);
    const double ya = my_ + ta * dy_;
    const double yb = my_ + tb * dy_;
    return {std::min(ya, yb), std::max(ya, yb)};
}

} // namespace vek
