#include "geometry/ContourOps.hpp"
#include "geometry/NodeRing.hpp"
#include "reference/CleanUpReference.hpp"

#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

// The clean-up passes against their plain form: the same vertices kept, in the same order,
// with the same bits, and the same start, on rings where runs of removed vertices are long,
// on degenerate rings and on noise.

namespace vek {
namespace {

using Points = std::vector<std::pair<float, float>>;

// n vertices counter-clockwise on a circle, each coordinate rounded once to float.
Points floatCircle(double r, int n, double cx = 0, double cy = 0) {
    Points p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        p.emplace_back(static_cast<float>(cx + r * std::cos(a)),
                       static_cast<float>(cy + r * std::sin(a)));
    }
    return p;
}

// A square whose sides are divided into k collinear pieces, corners included.
Points dividedSquare(float side, int k) {
    Points p;
    const float step = side / static_cast<float>(k);
    for (int i = 0; i < k; ++i)
        p.emplace_back(step * static_cast<float>(i), 0.0f);
    for (int i = 0; i < k; ++i)
        p.emplace_back(side, step * static_cast<float>(i));
    for (int i = 0; i < k; ++i)
        p.emplace_back(side - step * static_cast<float>(i), side);
    for (int i = 0; i < k; ++i)
        p.emplace_back(0.0f, side - step * static_cast<float>(i));
    return p;
}

// A circle whose vertices are moved by up to `noise` mm, some repeated, some made spikes.
Points noisyCircle(unsigned seed, int n, float noise) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> jitter(-noise, noise);
    std::uniform_int_distribution<int> pick(0, 19);
    Points p;
    for (const auto& [x, y] : floatCircle(5, n)) {
        const int kind = pick(gen);
        if (kind == 0 && !p.empty()) p.push_back(p.back()); // coincident neighbour
        if (kind == 1) p.emplace_back(x * 1.5f, y * 1.5f);  // spike
        p.emplace_back(x + jitter(gen), y + jitter(gen));
    }
    return p;
}

// An ellipse with semi-axes a and b turned by `turn` radians: curvature that changes along
// the ring, and runs that cross the vertical at an angle.
Points ellipse(double a, double b, int n, double turn) {
    Points p;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        const double x = a * std::cos(t), y = b * std::sin(t);
        p.emplace_back(static_cast<float>(x * std::cos(turn) - y * std::sin(turn)),
                       static_cast<float>(x * std::sin(turn) + y * std::cos(turn)));
    }
    return p;
}

// A circle of radius r whose radius waves by `wave` mm `lobes` times round: runs that
// bend both ways.
Points wavyCircle(double r, double wave, int lobes, int n) {
    Points p;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        const double rho = r + wave * std::sin(lobes * t);
        p.emplace_back(static_cast<float>(rho * std::cos(t)),
                       static_cast<float>(rho * std::sin(t)));
    }
    return p;
}

// A square of side `side` turned by `turn` radians, its sides divided into k pieces: long
// straight runs whose vertices float rounding moves off the line.
Points turnedDividedSquare(float side, int k, double turn) {
    Points p;
    for (const auto& [x, y] : dividedSquare(side, k))
        p.emplace_back(static_cast<float>(x * std::cos(turn) - y * std::sin(turn)),
                       static_cast<float>(x * std::sin(turn) + y * std::cos(turn)));
    return p;
}

struct Case {
    std::string name;
    Points points;
};

std::vector<Case> rings() {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {
        {"cylinder loop of 25 000 vertices", floatCircle(20, 25000)},
        {"circle off the origin", floatCircle(3, 4000, 150.5, -80.25)},
        {"coarse circle", floatCircle(20, 64)},
        {"divided square", dividedSquare(10, 300)},
        // Long runs: held back by the angle (small radii), by the deviation (large radii),
        // or by both, where float rounding of the coordinates is coarse or fine.
        {"fine circle of radius 1", floatCircle(1, 12000)},
        {"fine circle of radius 5", floatCircle(5, 12000)},
        {"fine circle of radius 7", floatCircle(7, 12000)},
        {"fine circle far from the origin", floatCircle(2, 8000, 5000, -3000)},
        // Coordinates about a thousand times the radius: the rounding of the line through
        // two vertices is as large as the tolerances.
        {"small circle far out on x", floatCircle(0.05, 5000, -350, 0)},
        {"small circle far out on y", floatCircle(0.4, 5000, 0, 1000)},
        {"fine ellipse", ellipse(30, 4, 12000, 0.3)},
        {"wavy circle", wavyCircle(10, 0.05, 40, 12000)},
        {"turned divided square", turnedDividedSquare(10, 1000, 0.5)},
        {"noisy circle", noisyCircle(7, 3000, 0.0004f)},
        {"rough noisy circle", noisyCircle(11, 800, 0.05f)},
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}},
        {"collinear ring", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1.5f, 0}}},
        {"all coincident", {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}},
        {"vertical edges", {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 0}}},
        {"a vertex not a number", {{0, 0}, {1, 0}, {nan, 0.5f}, {1, 1}, {0, 1}}},
    };
}

using Pass = std::function<void(Contour&)>;
using NodePass = std::function<void(NodeRing&)>;

struct PassPair {
    std::string name;
    Pass fast;
    Pass plain;
    NodePass nodes; // the fast pass on the ring taken as nodes
};

std::vector<PassPair> passes() {
    std::vector<PassPair> out;
    for (float tol : {0.0001f, 0.001f, 0.05f})
        out.push_back({"flat " + std::to_string(tol),
                       [tol](Contour& c) { removeFlatVertices(c, tol); },
                       [tol](Contour& c) { reference::removeFlatVertices(c, tol); },
                       [tol](NodeRing& r) { removeFlatVertices(r, tol); }});
    for (float degrees : {0.5f, 1.0f, 10.0f})
        out.push_back({"straight " + std::to_string(degrees),
                       [degrees](Contour& c) { removeStraightVertices(c, degrees); },
                       [degrees](Contour& c) { reference::removeStraightVertices(c, degrees); },
                       [degrees](NodeRing& r) { removeStraightVertices(r, degrees); }});
    for (float deviation : {0.001f, 0.01f})
        out.push_back(
            {"straight 1 within " + std::to_string(deviation),
             [deviation](Contour& c) { removeStraightVertices(c, 1.0f, deviation); },
             [deviation](Contour& c) { reference::removeStraightVertices(c, 1.0f, deviation); },
             [deviation](NodeRing& r) { removeStraightVertices(r, 1.0f, deviation); }});
    out.push_back({"the slicer's two passes",
                   [](Contour& c) {
                       removeFlatVertices(c, 0.0001f);
                       removeStraightVertices(c, 1.0f, 0.001f);
                   },
                   [](Contour& c) {
                       reference::removeFlatVertices(c, 0.0001f);
                       reference::removeStraightVertices(c, 1.0f, 0.001f);
                   },
                   [](NodeRing& r) {
                       removeFlatVertices(r, 0.0001f);
                       removeStraightVertices(r, 1.0f, 0.001f);
                   }});
    return out;
}

std::vector<std::uint32_t> bitsOf(const Contour& c) {
    std::vector<std::uint32_t> bits;
    for (const auto& [x, y] : test::ringPoints(c)) {
        bits.push_back(std::bit_cast<std::uint32_t>(x));
        bits.push_back(std::bit_cast<std::uint32_t>(y));
    }
    return bits;
}

TEST(CleanUpDifferential, PassesKeepWhatThePlainFormKeeps) {
    for (const Case& ring : rings()) {
        for (const PassPair& pass : passes()) {
            SCOPED_TRACE(ring.name + ", " + pass.name);
            std::unique_ptr<Contour> fast(test::makeRing(ring.points));
            std::unique_ptr<Contour> plain(test::makeRing(ring.points));
            pass.fast(*fast);
            pass.plain(*plain);
            EXPECT_EQ(fast->vertexCount(), plain->vertexCount());
            EXPECT_EQ(bitsOf(*fast), bitsOf(*plain));
        }
    }
}

// How many steps from start the cursor lies; -1 when it is not on the ring.
int cursorPlace(const Contour& c) {
    int k = 0;
    for (const Vertex* v = c.start; v != nullptr; v = v->next == c.start ? nullptr : v->next) {
        if (v == c.cursor) return k;
        ++k;
    }
    return -1;
}

// The passes on nodes handed back to the contour: the same ring from the same start, and
// the cursor where the linked passes leave it (moved to start when its vertex goes).
TEST(CleanUpDifferential, PassesOnNodesKeepWhatThePassesOnTheRingKeep) {
    for (const Case& ring : rings()) {
        for (const PassPair& pass : passes()) {
            SCOPED_TRACE(ring.name + ", " + pass.name);
            std::unique_ptr<Contour> linked(test::makeRing(ring.points));
            std::unique_ptr<Contour> viaNodes(test::makeRing(ring.points));
            linked->cursor = linked->start->next->next;
            viaNodes->cursor = viaNodes->start->next->next;
            pass.fast(*linked);
            {
                NodeRing nodes(*viaNodes);
                pass.nodes(nodes);
                nodes.handBack(*viaNodes);
            }
            EXPECT_EQ(viaNodes->vertexCount(), linked->vertexCount());
            EXPECT_EQ(bitsOf(*viaNodes), bitsOf(*linked));
            EXPECT_EQ(cursorPlace(*viaNodes), cursorPlace(*linked));
            EXPECT_EQ(viaNodes->start->prev->next, viaNodes->start);
        }
    }
}

TEST(CleanUpDifferential, LongRunsAreRemovedOnAFineCircle) {
    // Guards the case above against a pass that removes nothing on both sides.
    std::unique_ptr<Contour> c(test::makeRing(floatCircle(20, 25000)));
    removeStraightVertices(*c, 1.0f, 0.001f);
    EXPECT_LT(c->vertexCount(), 25000 / 10);
}

} // namespace
} // namespace vek
