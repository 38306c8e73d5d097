#include "base/Constants.hpp"
#include "geometry/ContourOps.hpp"
#include "geometry/NodeRing.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RingSplice.hpp"
#include "geometry/RunBounds.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace vek {

namespace {

// A clean-up pass never leaves fewer vertices than this.
constexpr int MIN_RING_VERTICES = 3;

// Unit roundoff of float arithmetic.
constexpr double FLOAT_UNIT = 0x1p-24;
// Rings with a coordinate this large are checked member by member: the bounds below assume
// that no product of two coordinates, nor its square, overflows a float.
constexpr double BOUNDED_COORDINATE = 1e15;
// Runs shorter than this are checked member by member: bounds would cost more than they save.
constexpr std::size_t BOUNDED_RUN = 2 * RunBounds::BUCKET;
constexpr double ANGLE_SLACK = RunBounds::ANGLE_SLACK;
// Rounding of the straight test's float angle difference, radians: the slope quotient
// (three roundings), the arc tangent (within one unit in the last place, 1.2e-7 rad) of
// both slopes, and the subtraction come to less than 6e-7; this margin is several times
// that.
constexpr double ANGLE_MARGIN = 4e-6;
constexpr double QUARTER_TURN = std::numbers::pi / 2;

// What one walk of the ring tells a pass: its vertex count (0 when the next links do not
// lead from start round to start again), and whether bounds may be used on it (every
// coordinate finite and below BOUNDED_COORDINATE) with the largest coordinates, mm.
struct RingFacts {
    int count = 0;
    bool bounded = true;
    double kx = 0, ky = 0;
};

// The two forms a pass walks: a contour's linked ring, whose removed vertices are freed at
// once, and a ring of nodes, whose removed nodes are only unlinked.
class ContourRing {
  public:
    using Handle = Vertex*;
    static constexpr Handle NONE = nullptr;
    explicit ContourRing(Contour& c) : c_(c) {}
    Handle start() const { return c_.start; }
    Handle next(Handle h) const { return h->next; }
    const Vertex& at(Handle h) const { return *h; }
    // Takes r, the vertex between s and q, out of the ring; start moves on to q.
    void cutOut(Handle s, Handle r, Handle q) {
        if (r == c_.start) c_.start = q;
        if (c_.cursor == r) c_.cursor = c_.start;
        cutOutBetween(s, q);
    }

  private:
    Contour& c_;
};

class NodeForm {
  public:
    using Handle = std::int32_t;
    static constexpr Handle NONE = -1;
    explicit NodeForm(NodeRing& ring) : ring_(ring) {}
    Handle start() const { return ring_.size() == 0 ? NONE : ring_.start(); }
    Handle next(Handle h) const { return ring_[h].next; }
    Vertex at(Handle h) const { return vertexOf(ring_[h]); }
    void cutOut(Handle s, Handle r, Handle q) {
        if (r == ring_.start()) ring_.setStart(q);
        if (ring_.cursor() == r) ring_.setCursor(ring_.start());
        ring_.link(s, q);
    }

  private:
    NodeRing& ring_;
};

template <typename Ring> RingFacts ringFacts(const Ring& ring) {
    RingFacts f;
    const auto start = ring.start();
    if (start == Ring::NONE) return f;
    int n = 0;
    for (auto h = start; h != Ring::NONE; h = ring.next(h)) {
        ++n;
        const auto& v = ring.at(h);
        const double ax = std::fabs(static_cast<double>(v.x));
        const double ay = std::fabs(static_cast<double>(v.y));
        if (!(ax < BOUNDED_COORDINATE && ay < BOUNDED_COORDINATE)) f.bounded = false;
        f.kx = std::max(f.kx, ax);
        f.ky = std::max(f.ky, ay);
        if (ring.next(h) == start) {
            f.count = n;
            return f;
        }
    }
    return f;
}

// The line through a and b as pointLineDistance(a, b, ·) sets it up: distanceOf(p) equals
// pointLineDistance(a, b, p) bit for bit, without a square root for every point.
struct LineThrough {
    float A, B, C, denominator;
    LineThrough(const Vertex& a, const Vertex& b)
        : A(a.y - b.y), B(b.x - a.x), C(b.y * a.x - a.y * b.x),
          denominator(std::sqrt(A * A + B * B)) {}
    float distanceOf(float x, float y) const {
        if (denominator == 0.0f) return FAR;
        return std::fabs(A * x + B * y + C) / denominator;
    }
};

// How far the float distanceOf of a line through a and b can stray from the true distance
// h of a ring point from that line: distanceOf(p) ≤ (h·scale + offset)·(1 + 8u) for every
// point with |x| ≤ kx and |y| ≤ ky. The float coefficients differ from the true ones by
// their own rounding (taken exactly here), and every point adds the rounding of two
// products and two sums.
struct DistanceRounding {
    double scale = 0, offset = INFINITY;
    // False when even a point on the line could be measured at the limit or beyond.
    bool leavesRoom(float limit) const { return below(0, limit); }
    bool below(double h, float limit) const {
        return (h * scale + offset) * (1 + 8 * FLOAT_UNIT) < static_cast<double>(limit);
    }
};

DistanceRounding roundingOf(const LineThrough& line, const Vertex& a, const Vertex& b,
                            const RingFacts& ring) {
    const double length = std::hypot(static_cast<double>(line.A), static_cast<double>(line.B));
    if (line.denominator == 0.0f || !(length > 1e-15)) return {};
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    const double dA = std::fabs(line.A - (ay - by)) + 0x1p-52 * (std::fabs(ay) + std::fabs(by));
    const double dB = std::fabs(line.B - (bx - ax)) + 0x1p-52 * (std::fabs(ax) + std::fabs(bx));
    const double dC = std::fabs(line.C - (by * ax - ay * bx)) +
                      0x1p-51 * (std::fabs(by * ax) + std::fabs(ay * bx));
    const double products = std::fabs(static_cast<double>(line.A)) * ring.kx +
                            std::fabs(static_cast<double>(line.B)) * ring.ky;
    DistanceRounding r;
    r.scale = (length + dA + dB) / length;
    r.offset = (dA * ring.kx + dB * ring.ky + dC + 3.01 * FLOAT_UNIT * products) / length + 1e-40;
    return r;
}

// The new edge s→q seen from the run: the direction of q − s in the run's frame, its
// length, and the angle of the line through s and q in (−π/2, π/2].
struct StepFrame {
    double direction = 0, length = 0, lineAngle = 0;
};

bool frameOf(const RunBounds& bounds, const Vertex& s, const Vertex& q, StepFrame& f) {
    if (!bounds.directionOf(q, f.direction)) return false;
    const double dx = static_cast<double>(q.x) - s.x;
    const double dy = static_cast<double>(q.y) - s.y;
    f.length = std::hypot(dx, dy) * (1 - 1e-15);
    f.lineAngle = dx == 0 ? QUARTER_TURN : std::atan(dy / dx);
    return true;
}

// The worst a block can be against the new edge: the largest angle at s between a member
// and q, and the largest distance of a member from the line through s and q (mm).
struct BlockReach {
    double angleAtS = 0, offLine = 0;
};

bool reachOf(const RunBounds::Block& b, const StepFrame& f, BlockReach& out) {
    if (!b.settable) return false;
    const double phi =
        std::max(std::fabs(f.direction - b.dirMin), std::fabs(b.dirMax - f.direction)) +
        ANGLE_SLACK;
    if (!(phi < QUARTER_TURN / 2)) return false;
    out.angleAtS = phi;
    // sin φ ≤ φ: a bound without a sine.
    out.offLine = b.reach * phi * (1 + 1e-14);
    return true;
}

// A vertex position kept after the vertex is freed (the tests are planar).
struct Removed {
    float x, y;
};

// The flat-vertex rule: w is within tol (mm) of the line through q and s.
struct FlatRule {
    float tol;
    using Member = Removed;
    using Edge = LineThrough;
    using Bound = DistanceRounding;
    Member member(const Vertex&, const Vertex& w) const { return {w.x, w.y}; }
    Edge edge(const Vertex& s, const Vertex& q) const { return LineThrough(q, s); }
    bool passes(const Edge& line, const Member& m) const { return line.distanceOf(m.x, m.y) < tol; }
    // Every member tested, without an early way out, so that the loop runs on vector lanes.
    bool allPass(const Edge& line, const std::vector<Member>& run) const {
        if (line.denominator == 0.0f) return run.empty() || FAR < tol;
        int fails = 0;
        for (const Member& m : run)
            fails += passes(line, m) ? 0 : 1;
        return fails == 0;
    }

    Bound bound(const Vertex& s, const Vertex& q, const Edge& line, const RingFacts& ring) const {
        return roundingOf(line, q, s, ring);
    }
    bool canSettle(const Bound& rounding) const { return rounding.leavesRoom(tol); }
    bool settles(const Bound& rounding, const StepFrame& f, const RunBounds::Block& b) const {
        BlockReach reach;
        return reachOf(b, f, reach) && rounding.below(reach.offLine, tol);
    }
};

// The straight-vertex rule at w between s and q: the slope of w→q differs from that of w→s
// by less than the limit (radians), and, when a deviation is set, w lies less than it (mm)
// off the line through s and q. A vertex on a neighbour gives an undefined slope difference:
// it goes too.
//
// A block is settled when the angle at w cannot reach the limit: the lines w→s and w→q
// turn from the line s→q by at most the angles of the triangle at s and at q, which the
// block's directions and reach bound; and the arc tangents of both slopes must lie on one
// branch (the line s→q far enough from vertical, or every member strictly inside the box
// of s and q, so that both slopes have one sign).
struct StraightRule {
    float limit;
    std::optional<float> maxDeviation;
    struct Member {
        float x, y;
        float backAngle; // atan of the slope of (x, y)→s
    };
    struct Edge {
        Vertex s, q;
        LineThrough line;
    };
    struct Bound {
        DistanceRounding rounding;
        Vertex s, q;
    };
    Member member(const Vertex& s, const Vertex& w) const {
        const float b = (s.y - w.y) / (s.x - w.x);
        return {w.x, w.y, std::atan(b)};
    }
    Edge edge(const Vertex& s, const Vertex& q) const {
        return {Vertex(s.x, s.y, s.z), Vertex(q.x, q.y, q.z), LineThrough(s, q)};
    }
    bool passes(const Edge& e, const Member& m) const {
        if (maxDeviation && !(e.line.distanceOf(m.x, m.y) < *maxDeviation)) return false;
        const float a = (e.q.y - m.y) / (e.q.x - m.x);
        return !(std::fabs(std::atan(a) - m.backAngle) >= limit);
    }
    bool allPass(const Edge& e, const std::vector<Member>& run) const {
        return std::all_of(run.begin(), run.end(), [&](const Member& m) { return passes(e, m); });
    }

    Bound bound(const Vertex& s, const Vertex& q, const Edge& e, const RingFacts& ring) const {
        return {maxDeviation ? roundingOf(e.line, s, q, ring) : DistanceRounding{}, s, q};
    }
    bool canSettle(const Bound& bound) const {
        return !maxDeviation || bound.rounding.leavesRoom(*maxDeviation);
    }
    bool settles(const Bound& bound, const StepFrame& f, const RunBounds::Block& b) const {
        BlockReach reach;
        if (!reachOf(b, f, reach)) return false;
        if (maxDeviation && !bound.rounding.below(reach.offLine, *maxDeviation)) return false;
        if (!(f.length > b.reach)) return false;
        // atan(y/x) ≤ y/x: a bound without an arc tangent.
        const double angleAtQ = reach.offLine / (f.length - b.reach) * (1 + 1e-14);
        const double turn = reach.angleAtS + angleAtQ + ANGLE_SLACK;
        if (!(turn + ANGLE_MARGIN < static_cast<double>(limit))) return false;
        return std::fabs(f.lineAngle) + turn < QUARTER_TURN - 1e-9 ||
               strictlyBetween(b, bound.s, bound.q);
    }

  private:
    static bool strictlyBetween(const RunBounds::Block& b, const Vertex& s, const Vertex& q) {
        return std::min(s.x, q.x) < b.xMin && b.xMax < std::max(s.x, q.x) &&
               std::min(s.y, q.y) < b.yMin && b.yMax < std::max(s.y, q.y);
    }
};

// One clean-up pass: examines every vertex once, from the successor of start round to
// start itself, and removes r (between its kept predecessor s and its successor q) when
// the rule passes r on the edge s→q and every vertex w removed since s was kept still passes
// on it: removals never add up to more than the tolerance away from the edge that replaces
// them. The vertices removed right after start are checked again when start itself is
// examined last. The walk takes exactly as many steps as the ring had vertices, so it ends
// on any coordinates.
//
// A rule splits its test flat(s, w, q) into the part that depends on s and w alone
// (member(s, w), worked out once when w is examined, since s stays kept while w is in the
// run) and the part that depends on s and q alone (edge(s, q), once a step); passes(edge,
// member) gives bit for bit what the whole test gives. The removed run is held in
// RunBounds as well, so that a long run is mostly settled block by block (settles) and
// only the members no bound settles are tested one by one.
template <typename Rule, typename Ring> class CleanUpWalk {
  public:
    CleanUpWalk(Ring ring, const Rule& rule) : ring_(ring), rule_(rule), facts_(ringFacts(ring)) {}

    void run() {
        const int initial = facts_.count;
        if (initial == 0) return;
        int n = initial;
        const Handle first = ring_.start();
        s_ = first;
        sAt_ = ring_.at(s_);
        bounds_.reset(sAt_);
        Handle r = ring_.next(first);
        for (int step = 0; step < initial; ++step) {
            const Handle q = ring_.next(r);
            const bool last = r == first;
            const auto& qAt = ring_.at(q);
            const auto edge = rule_.edge(sAt_, qAt);
            const Member own = rule_.member(sAt_, ring_.at(r));
            if (rule_.passes(edge, own) && runPasses(qAt, edge) && (!last || leadingPass(edge))) {
                if (n <= MIN_RING_VERTICES) return;
                run_.push_back(own);
                bounds_.append(own.x, own.y);
                ring_.cutOut(s_, r, q);
                --n;
            } else {
                keep(r);
            }
            if (last) return;
            r = q;
        }
    }

  private:
    using Handle = typename Ring::Handle;
    using Member = typename Rule::Member;
    using Edge = typename Rule::Edge;

    void keep(Handle r) {
        if (!keptAny_)
            for (const Member& m : run_)
                leading_.emplace_back(m.x, m.y, 0.0f);
        keptAny_ = true;
        run_.clear();
        s_ = r;
        sAt_ = ring_.at(s_);
        bounds_.reset(sAt_);
    }

    bool runPasses(const Vertex& q, const Edge& edge) {
        const auto check = [&](std::size_t i) { return rule_.passes(edge, run_[i]); };
        const auto plain = [&] { return rule_.allPass(edge, run_); };
        if (!facts_.bounded || run_.size() < BOUNDED_RUN) return plain();
        const auto bound = rule_.bound(sAt_, q, edge, facts_);
        StepFrame frame;
        if (!rule_.canSettle(bound) || !frameOf(bounds_, sAt_, q, frame)) return plain();
        return bounds_.allPass(
            [&](const RunBounds::Block& b) { return rule_.settles(bound, frame, b); }, check);
    }

    bool leadingPass(const Edge& edge) const {
        return std::all_of(leading_.begin(), leading_.end(), [&](const Vertex& w) {
            return rule_.passes(edge, rule_.member(sAt_, w));
        });
    }

    Ring ring_;
    const Rule& rule_;
    const RingFacts facts_;
    Handle s_{};
    Vertex sAt_;                  // the position of s
    std::vector<Member> run_;     // removed since s was kept, measured from s
    std::vector<Vertex> leading_; // removed before the first vertex was kept
    bool keptAny_ = false;
    RunBounds bounds_;
};

template <typename Rule> void removeVertices(Contour& c, const Rule& rule) {
    if (c.isOpen) return;
    CleanUpWalk<Rule, ContourRing>(ContourRing(c), rule).run();
}

template <typename Rule> void removeVertices(NodeRing& ring, const Rule& rule) {
    CleanUpWalk<Rule, NodeForm>(NodeForm(ring), rule).run();
}

} // namespace

void removeFlatVertices(Contour& c, float tol) {
    removeVertices(c, FlatRule{tol});
}

void removeFlatVertices(NodeRing& ring, float tol) {
    removeVertices(ring, FlatRule{tol});
}

void removeStraightVertices(NodeRing& ring, float degrees) {
    removeVertices(ring, StraightRule{degrees * RADIANS_PER_DEGREE, std::nullopt});
}

void removeStraightVertices(NodeRing& ring, float degrees, float maxDeviation) {
    removeVertices(ring, StraightRule{degrees * RADIANS_PER_DEGREE, maxDeviation});
}

void removeStraightVertices(Contour& c, float degrees) {
    removeVertices(c, StraightRule{degrees * RADIANS_PER_DEGREE, std::nullopt});
}

void removeStraightVertices(Contour& c, float degrees, float maxDeviation) {
    removeVertices(c, StraightRule{degrees * RADIANS_PER_DEGREE, maxDeviation});
}

} // namespace vek
