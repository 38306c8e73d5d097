/*
 * Derives slope and intercept from two points, with 1e8 marking what a vertical or horizontal line
 * lacks.
 */
#include "base/ScanLine.hpp"

#include "base/Constants.hpp"
#include "base/Rounding.hpp"

namespace vek {

ScanLine::ScanLine(const Vertex& p1, const Vertex& p2) {
    if (p1.equal(p2)) return;
    const float x1 = roundDecimals(p1.x, ROUND_DECIMALS);
    const float x2 = roundDecimals(p2.x, ROUND_DECIMALS);
    if (x1 != x2) {
        // Only x is rounded. (0, 1) and (2, 5) give m = 2 and b = 1.
        m = (p1.y - p2.y) / (x1 - x2);
        b = p2.y - x2 * m;
        if (p1.y == p2.y) verticalX = 100000000.0f;
    } else {
        m = 100000000.0f;
        b = 100000000.0f;
        verticalX = x1;
    }
}

} // namespace vek
