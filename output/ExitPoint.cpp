/*
 * Computes where the tool goes after finishing a path, by walking its segments and remembering the
 * last one with a length. Contours include the closing segment back to the start; paths stop at
 * their tail.
 */
#include "output/ExitPoint.hpp"

#include "geometry/Primitives.hpp"

namespace vek {
namespace {

// Keeps the last segment with a length among the segments it is shown.
class LastDirection {
  public:
    void segment(const Vertex& from, const Vertex& to) {
        const float len = distance2D(from, to);
        if (len > 0) {
            dx_ = to.x - from.x;
            dy_ = to.y - from.y;
            len_ = len;
        }
    }
    Vertex exitFrom(const Vertex& end) const {
        if (len_ == 0) return Vertex(end.x, end.y, end.z);
        // Travelling from (0, 0) to (5, 0) gives dx 5, dy 0 and length 5, so the exit is (5, -2).
        // The height is kept.
        return Vertex(end.x + EXIT_OFFSET * dy_ / len_, end.y + EXIT_OFFSET * -dx_ / len_, end.z);
    }

  private:
    float dx_ = 0, dy_ = 0, len_ = 0;
};

} // namespace

Vertex contourExitPoint(const Contour& contour) {
    const Vertex* start = contour.start;
    if (start == nullptr) return Vertex();
    LastDirection dir;
    const Vertex* v = start;
    // The test comes last because the walk begins at the vertex it ends on. A chain that ends in
    // null is closed to the start.
    do {
        const Vertex* n = v->next != nullptr ? v->next : start;
        dir.segment(*v, *n);
        v = n;
    } while (v != start);
    return dir.exitFrom(*start);
}

Vertex pathExitPoint(const Path& path) {
    if (path.head == nullptr) return Vertex();
    LastDirection dir;
    const Vertex* v = path.head;
    for (; v->next != nullptr; v = v->next)
        dir.segment(*v, *v->next);
    return dir.exitFrom(*v);
}

} // namespace vek
