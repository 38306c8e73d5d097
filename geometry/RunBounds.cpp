/*
 * Keeps the members of one run as positions and, on demand, turns them into blocks of direction
 * and distance seen from s. The first member off s fixes the frame that the directions are
 * measured in. A query first brings the member blocks up to date, and each eighth one closes a
 * bucket and refreshes the tree above it, so later queries only pay for members added since.
 */
#include "geometry/RunBounds.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace vek {

void RunBounds::reset(const Vertex& s) {
    sx_ = s.x;
    sy_ = s.y;
    hasFrame_ = false;
    xs_.clear();
    ys_.clear();
    members_.clear();
    // Only the levels are emptied, not the list of levels, so the next run reuses their storage.
    for (auto& level : levels_)
        level.clear();
}

void RunBounds::append(float x, float y) {
    xs_.push_back(x);
    ys_.push_back(y);
    if (hasFrame_) return;
    const double vx = static_cast<double>(x) - sx_;
    const double vy = static_cast<double>(y) - sy_;
    if ((vx != 0 || vy != 0) && std::isfinite(vx) && std::isfinite(vy)) {
        refX_ = vx;
        refY_ = vy;
        hasFrame_ = true;
    }
}

void RunBounds::prepare() {
    while (members_.size() < size()) {
        // Caching a block made before the frame exists is harmless: such a member lies on s or is
        // not finite, so it stays unsettable either way.
        members_.push_back(memberBlock(members_.size()));
        if (members_.size() % BUCKET == 0) closeBucket(members_.size() / BUCKET - 1);
    }
}

bool RunBounds::directionOf(const Vertex& q, double& direction) const {
    if (!hasFrame_) return false;
    const double vx = static_cast<double>(q.x) - sx_;
    const double vy = static_cast<double>(q.y) - sy_;
    const double along = refX_ * vx + refY_ * vy;
    // Written as a negation so that NaN is refused too.
    if (!(along > 0)) return false;
    // Cross over dot product gives the tangent of the angle: frame (1, 0) and offset (2, 1) give 1
    // / 2, about 0.464 rad.
    const double t = (refX_ * vy - refY_ * vx) / along;
    if (!(std::fabs(t) <= 1)) return false;
    direction = std::atan(t);
    return true;
}

std::size_t RunBounds::top(std::size_t buckets) {
    return buckets <= 1 ? 0 : static_cast<std::size_t>(std::bit_width(buckets - 1));
}

RunBounds::Block RunBounds::memberBlock(std::size_t i) const {
    Block b;
    const float x = xs_[i], y = ys_[i];
    b.xMin = b.xMax = x;
    b.yMin = b.yMax = y;
    const double vx = static_cast<double>(x) - sx_;
    const double vy = static_cast<double>(y) - sy_;
    const double along = refX_ * vx + refY_ * vy;
    const double t = (refX_ * vy - refY_ * vx) / along;
    // Stretched slightly so that rounding cannot understate the distance.
    b.reach = std::hypot(vx, vy) * (1 + 1e-14);
    // A member on s, more than 45° off the frame or off the number line has no direction
    // worked out closely enough.
    b.settable = hasFrame_ && along > 0 && std::fabs(t) <= 1 && std::isfinite(b.reach);
    if (!b.settable) return b;
    const double direction = std::atan(t);
    b.dirMin = direction - ANGLE_SLACK;
    b.dirMax = direction + ANGLE_SLACK;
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

void RunBounds::closeBucket(std::size_t newest) {
    const std::size_t buckets = newest + 1;
    const std::size_t levels = top(buckets) + 1;
    if (levels_.size() < levels) levels_.resize(levels);
    Block bucket = members_[newest * BUCKET];
    for (std::size_t i = newest * BUCKET + 1; i < buckets * BUCKET; ++i)
        bucket = joined(bucket, members_[i]);
    levels_[0].push_back(bucket);
    // Only the ancestors of the new bucket change. With newest = 4, levels 1 and 2 copy their lone
    // left child, and level 3 joins buckets 0–3 with bucket 4.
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
