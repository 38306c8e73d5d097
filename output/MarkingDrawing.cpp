/*
 * Checks marking polylines and moves their points. Scaling and turning both take the box centre
 * first, then hand a point function to mapPoints, which changes every point or none. The results
 * are computed in double and narrowed to float only when stored.
 */
#include "output/MarkingDrawing.hpp"

#include "base/Constants.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vek {

namespace {

// Applies `map` (double precision) to every point, or to none when one result would not
// be a finite float.
template <typename Map> bool mapPoints(MarkingDrawing& drawing, Map map) {
    constexpr double FLOAT_MAX = std::numeric_limits<float>::max();
    // The first pass only tests, so a refusal leaves the drawing untouched; `map` has to give the
    // same result in both passes.
    for (const MarkingPolyline& p : drawing.polylines)
        for (const MarkingPoint& q : p.points) {
            const auto [x, y] = map(q);
            // The negated comparison also refuses NaN, for which every <= is false.
            if (!(std::fabs(x) <= FLOAT_MAX && std::fabs(y) <= FLOAT_MAX)) return false;
        }
    for (MarkingPolyline& p : drawing.polylines)
        for (MarkingPoint& q : p.points) {
            const auto [x, y] = map(q);
            q = {static_cast<float>(x), static_cast<float>(y)};
        }
    return true;
}

} // namespace

bool isMarkingName(const std::string& name) {
    if (name.empty()) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // blanks.
        const auto u = static_cast<unsigned char>(c);
        return u <= ' ' || u == 0x7f;
    });
}

bool isMarkable(const MarkingPolyline& p) {
    if (!isMarkingName(p.name) || p.points.empty()) return false;
    if (!(p.power >= 0 && p.power <= 100) || !(p.speed > 0) || !std::isfinite(p.speed))
        return false;
    if (p.passes < 1 || !(p.resolution >= 0) || !std::isfinite(p.resolution)) return false;
    return std::all_of(p.points.begin(), p.points.end(), [](const MarkingPoint& q) {
        return std::isfinite(q.x) && std::isfinite(q.y);
    });
}

MarkingPoint MarkingDrawing::centre() const {
    // The limits start inverted, so the first point replaces all four.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const MarkingPolyline& p : polylines)
        for (const MarkingPoint& q : p.points) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
            any = true;
        }
    if (!any) return {};
    // Halves first: the sum of two large coordinates may overflow.
    return {minX / 2 + maxX / 2, minY / 2 + maxY / 2};
}

bool MarkingDrawing::scale(float factorX, float factorY) {
    const auto usable = [](float f) { return f > 0 && std::isfinite(f); };
    if (!usable(factorX) || !usable(factorY)) return false;
    const MarkingPoint c = centre();
    return mapPoints(*this, [&](const MarkingPoint& q) {
        // With the centre at 2 and a factor of 3, a point at 3 goes to 2 + 1 * 3 = 5.
        return std::pair{c.x + (static_cast<double>(q.x) - c.x) * factorX,
                         c.y + (static_cast<double>(q.y) - c.y) * factorY};
    });
}

bool MarkingDrawing::rotate(std::int32_t degrees) {
    // Whole turns leave the drawing exactly as it is.
    const int turn = static_cast<int>(degrees % 360);
    // The remainder keeps its sign: -450 gives -90, and 720 gives 0.
    if (turn == 0) return true;
    const double a = turn * PI_DOUBLE / 180.0;
    const double cosA = std::cos(a), sinA = std::sin(a);
    const MarkingPoint c = centre();
    return mapPoints(*this, [&](const MarkingPoint& q) {
        const double dx = static_cast<double>(q.x) - c.x, dy = static_cast<double>(q.y) - c.y;
        // At 90 degrees the offset (1, 0) becomes (0, 1), which lies below the centre because y
        // points down.
        return std::pair{c.x + dx * cosA - dy * sinA, c.y + dx * sinA + dy * cosA};
    });
}

} // namespace vek
