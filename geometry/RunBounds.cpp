#include "geometry/RunBounds.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vek {

namespace {

// Slack on every angle worked out in double: far above its rounding (within 45° of the
// frame, a few 1e-16 rad), far below any margin a pass asks for.
constexpr double ANGLE_SLACK = 1e-14;

} // namespace

void RunBounds::reset(const Vertex& s) {
    sx_ = s.x;
    sy_ = s.y;
    hasFrame_ = false;
    xs_.clear();
    ys_.clear();
    for (auto& level : levels_)
        level.clear();
}

void RunBounds::append(float x, float y) {
    xs_.push_back(x);
    ys_.push_back(y);
    if (!hasFrame_) {
        const double vx = static_cast<double>(x) - sx_;
        const double vy = static_cast<double>(y) - sy_;
        if ((vx != 0 || vy != 0) && std::isfinite(vx) && std::isfinite(vy)) {
            refX_ = vx;
            refY_ = vy;
            hasFrame_ = true;
        }
    }
    if (size() % BUCKET == 0) closeBucket();
}

bool RunBounds::directionOf(const Vertex& q, double& direction) const {
    if (!hasFrame_) return false;
    const double vx = static_cast<double>(q.x) - sx_;
    const double vy = static_cast<double>(q.y) - sy_;
    const double along = refX_ * vx + refY_ * vy;
    if (!(along > 0)) return false;
    const double t = (refX_ * vy - refY_ * vx) / along;
    if (!(std::fabs(t) <= 1)) return false;
    direction = std::atan(t);
    return true;
}

std::size_t RunBounds::top(std::size_t buckets) {
    return buckets <= 1 ? 0 : static_cast<std::size_t>(std::bit_width(buckets - 1));
}

RunBounds::Block RunBounds::bucketBlock(std::size_t bucket) const {
    Block b;
    b.settable = hasFrame_;
    double tMin = INFINITY, tMax = -INFINITY;
    bool first = true;
    for (std::size_t i = bucket * BUCKET; i < (bucket + 1) * BUCKET; ++i) {
        const float x = xs_[i], y = ys_[i];
        const double vx = static_cast<double>(x) - sx_;
        const double vy = static_cast<double>(y) - sy_;
        const double along = refX_ * vx + refY_ * vy;
        const double t = (refX_ * vy - refY_ * vx) / along;
        // A member on s, more than 45° off the frame or off the number line has no
        // direction worked out closely enough.
        if (!(along > 0) || !(std::fabs(t) <= 1)) b.settable = false;
        tMin = std::min(tMin, t);
        tMax = std::max(tMax, t);
        b.reach = std::max(b.reach, std::hypot(vx, vy));
        if (first) {
            b.xMin = b.xMax = x;
            b.yMin = b.yMax = y;
            first = false;
        }
        b.xMin = std::min(b.xMin, x);
        b.xMax = std::max(b.xMax, x);
        b.yMin = std::min(b.yMin, y);
        b.yMax = std::max(b.yMax, y);
    }
    if (!b.settable || !std::isfinite(tMin) || !std::isfinite(tMax) || !std::isfinite(b.reach)) {
        b.settable = false;
        return b;
    }
    b.dirMin = std::atan(tMin) - ANGLE_SLACK;
    b.dirMax = std::atan(tMax) + ANGLE_SLACK;
    b.reach *= 1 + 1e-14;
    return b;
}

RunBounds::Block RunBounds::joined(const Block& a, const Block& b) {
    Block j;
    j.settable = a.settable && b.settable;
    j.dirMin = std::min(a.dirMin, b.dirMin);
    j.dirMax = std::max(a.dirMax, b.dirMax);
    j.reach = std::max(a.reach, b.reach);
    j.xMin = std::min(a.xMin, b.xMin);
    j.xMax = std::max(a.xMax, b.xMax);
    j.yMin = std::min(a.yMin, b.yMin);
    j.yMax = std::max(a.yMax, b.yMax);
    return j;
}

void RunBounds::closeBucket() {
    const std::size_t buckets = size() / BUCKET;
    const std::size_t newest = buckets - 1;
    const std::size_t levels = top(buckets) + 1;
    if (levels_.size() < levels) levels_.resize(levels);
    levels_[0].push_back(bucketBlock(newest));
    for (std::size_t k = 1; k < levels; ++k) {
        const std::size_t j = newest >> k;
        const std::size_t left = 2 * j;
        const std::size_t right = left + 1;
        const Block b = (right << (k - 1)) <= newest
                            ? joined(levels_[k - 1][left], levels_[k - 1][right])
                            : levels_[k - 1][left];
        if (levels_[k].size() <= j)
            levels_[k].push_back(b);
        else
            levels_[k][j] = b;
    }
}

} // namespace vek
