#include "geometry/FixedSegment.hpp"

#include "base/Constants.hpp"
#include "base/Rounding.hpp"
#include "geometry/SegmentCrossing.hpp"

#include <cmath>

namespace vek {

namespace {

double margin(double v) {
    return roundingSlack(std::fabs(v));
}

float rounded(float v) {
    return roundDecimals(v, ROUND_DECIMALS);
}

} // namespace

FixedSegment::FixedSegment(const Vertex& p1, const Vertex& p2)
    : p1_(p1.x, p1.y, p1.z), p2_(p2.x, p2.y, p2.z), vertical_(p1.x == p2.x),
      horizontal_(p1.y == p2.y), line_(lineThroughPoints(p1, p2)), x1_(rounded(p1.x)),
      x2_(rounded(p2.x)), y1_(rounded(p1.y)), y2_(rounded(p2.y)) {
    const double xLo = minOf(p1.x, p2.x);
    const double xHi = maxOf(p1.x, p2.x);
    const double yLo = minOf(p1.y, p2.y);
    const double yHi = maxOf(p1.y, p2.y);
    xBelow_ = xLo - margin(xLo);
    xAbove_ = xHi + margin(xHi);
    yBelow_ = yLo - margin(yLo);
    yAbove_ = yHi + margin(yHi);
}

// Every branch requires the crossing's x (exact, or both rounded) within the x range of
// each segment, so segments apart in x never cross. A NaN end compares false: not apart.
bool FixedSegment::apartInX(const Vertex& p3, const Vertex& p4) const {
    const double a = p3.x;
    const double b = p4.x;
    return (a < xBelow_ && b < xBelow_) || (a > xAbove_ && b > xAbove_);
}

// Only the general branch tests y against both segments' y ranges (the axis branches test
// a y computed from the other line), so only there may y turn a segment away.
bool FixedSegment::apartInY(const Vertex& p3, const Vertex& p4) const {
    const double a = p3.y;
    const double b = p4.y;
    return (a < yBelow_ && b < yBelow_) || (a > yAbove_ && b > yAbove_);
}

bool FixedSegment::crosses(const Vertex& p3, const Vertex& p4, Vertex& P) const {
    const bool secondVertical = p3.x == p4.x;
    if (vertical_ && secondVertical) return false;
    if (horizontal_ && p3.y == p4.y) return false;
    if (apartInX(p3, p4)) return false;
    float X = 0;
    float Y = 0;
    if (vertical_) {
        const Line l = lineThroughPoints(p3, p4);
        X = p1_.x;
        Y = l.first * X + l.second;
        if (!between(Y, p1_.y, p2_.y) || !between(X, p3.x, p4.x)) return false;
    } else if (!secondVertical) {
        if (apartInY(p3, p4)) return false;
        const Line l2 = lineThroughPoints(p3, p4);
        X = (line_.second - l2.second) / (l2.first - line_.first);
        Y = line_.second + line_.first * X;
        X = rounded(X);
        Y = rounded(Y);
        if (!between(Y, y1_, y2_) || !between(Y, rounded(p3.y), rounded(p4.y))) return false;
        if (!between(X, x1_, x2_) || !between(X, rounded(p3.x), rounded(p4.x))) return false;
    } else {
        X = p3.x;
        Y = line_.first * X + line_.second;
        if (!between(Y, p3.y, p4.y) || !between(X, p1_.x, p2_.x)) return false;
    }
    P = Vertex(X, Y, 0.0f);
    return true;
}

} // namespace vek
