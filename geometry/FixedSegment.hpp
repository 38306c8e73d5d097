#pragma once

#include "base/Vertex.hpp"
#include "geometry/Primitives.hpp"

namespace vek {

// The first segment p1–p2 of segmentIntersectionByLines, prepared once to be tested against
// many second segments (the parity rays against every edge of a layer). `crosses` gives
// exactly what segmentIntersectionByLines(p1, p2, p3, p4, P) gives, bit for bit: it does
// the same float operations, and it first turns away second segments that lie wholly to
// one side of p1–p2 by more than the 4-decimal rounding can bridge.
class FixedSegment {
  public:
    FixedSegment(const Vertex& p1, const Vertex& p2);

    bool crosses(const Vertex& p3, const Vertex& p4, Vertex& P) const;

  private:
    bool apartInX(const Vertex& p3, const Vertex& p4) const;
    bool apartInY(const Vertex& p3, const Vertex& p4) const;

    Vertex p1_, p2_;
    bool vertical_ = false;
    bool horizontal_ = false;
    Line line_;
    // The ends rounded to 4 decimals, as the general case compares them.
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
    // Beyond these limits no end of a second segment can meet this one (mm, double so the
    // margins are not rounded away).
    double xBelow_ = 0, xAbove_ = 0, yBelow_ = 0, yAbove_ = 0;
};

} // namespace vek
