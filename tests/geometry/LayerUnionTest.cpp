#include "geometry/LayerUnion.hpp"

#include "base/Rounding.hpp"
#include "geometry/ContourOps.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::makeRing;
using test::ringPoints;
using Points = std::vector<std::pair<float, float>>;

// Counter-clockwise rectangle from its lower left corner.
Points rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
Points clockwise(Points p) {
    std::reverse(p.begin() + 1, p.end());
    return p;
}

// A slice contour as classification leaves it: oriented, classification 1, and the shell
// it was cut from kept in sourceFacet (the test's shell number).
struct Ring {
    Points points;
    int shell;
};

struct Layer2D {
    CursorList<Contour> contours;
    std::map<int, int> weights; // shell → +1 body, -1 cavity

    explicit Layer2D(const std::vector<Ring>& rings, std::map<int, int> w = {})
        : weights(std::move(w)) {
        for (const Ring& r : rings) {
            Contour* c = makeRing(r.points);
            c->classification = CLASS_MATERIAL;
            c->sourceFacet = r.shell;
            contours.append(c);
        }
    }
    LayerUnionResult unite() {
        return uniteLayerShells(contours, [this](const Contour& c) {
            if (c.sourceFacet < 0) return ShellRef{};
            const auto w = weights.find(c.sourceFacet);
            return ShellRef{c.sourceFacet, w == weights.end() ? 1 : w->second};
        });
    }
    // Area of the material on the left of the closed contours.
    double materialArea() const {
        double a = 0;
        for (const Contour& c : contours)
            if (!c.isOpen) a -= signedArea(&c);
        return a;
    }
    int count(bool counterClockwise) const {
        int n = 0;
        for (const Contour& c : contours)
            if (!c.isOpen && isCounterClockwise(&c) == counterClockwise) ++n;
        return n;
    }
    std::vector<Points> snapshot() const {
        std::vector<Points> s;
        for (const Contour& c : contours)
            s.push_back(ringPoints(c));
        return s;
    }
};

struct UnionCase {
    std::string name;
    std::vector<Ring> rings;
    std::map<int, int> weights;
    LayerUnionResult result;
    double area;
    int outers;
    int holes;
};

class LayerUnionCases : public ::testing::TestWithParam<UnionCase> {};

TEST_P(LayerUnionCases, MaterialIsBodiesMinusCavities) {
    const UnionCase& k = GetParam();
    Layer2D layer(k.rings, k.weights);
    const std::vector<Points> before = layer.snapshot();
    EXPECT_EQ(layer.unite(), k.result);
    EXPECT_NEAR(layer.materialArea(), k.area, 1e-3);
    EXPECT_EQ(layer.count(true), k.outers);
    EXPECT_EQ(layer.count(false), k.holes);
    if (k.result == LayerUnionResult::Unchanged) {
        EXPECT_EQ(layer.snapshot(), before);
    }
    for (const Contour& c : layer.contours) {
        EXPECT_EQ(c.classification, CLASS_MATERIAL);
        EXPECT_GE(c.vertexCount(), 4);
    }
}

const std::vector<UnionCase> kUnionCases = {
    // Even-odd would leave the overlap empty (150 mm²).
    {"overlapping bodies unite",
     {{rect(0, 0, 10, 10), 0}, {rect(5, 5, 15, 15), 1}},
     {},
     LayerUnionResult::Replaced,
     175,
     1,
     0},
    // Parity made the inner body a hole (clockwise).
    {"body inside a body stays material",
     {{rect(0, 0, 10, 10), 0}, {clockwise(rect(3, 3, 7, 7)), 1}},
     {},
     LayerUnionResult::Replaced,
     100,
     1,
     0},
    {"cavity inside a body is kept as it is",
     {{rect(0, 0, 10, 10), 0}, {clockwise(rect(3, 3, 7, 7)), 1}},
     {{1, -1}},
     LayerUnionResult::Unchanged,
     84,
     1,
     1},
    {"body in a cavity in a body is kept as it is",
     {{rect(0, 0, 20, 20), 0}, {clockwise(rect(4, 4, 16, 16)), 1}, {rect(8, 8, 12, 12), 2}},
     {{1, -1}},
     LayerUnionResult::Unchanged,
     400 - 144 + 16,
     2,
     1},
    {"bodies apart are kept as they are",
     {{rect(0, 0, 10, 10), 0}, {rect(20, 0, 30, 10), 1}},
     {},
     LayerUnionResult::Unchanged,
     200,
     2,
     0},
    {"bodies touching at a corner are kept as they are",
     {{rect(0, 0, 10, 10), 0}, {rect(10, 10, 20, 20), 1}},
     {},
     LayerUnionResult::Unchanged,
     200,
     2,
     0},
    {"coincident bodies give one outline",
     {{rect(0, 0, 10, 10), 0}, {rect(0, 0, 10, 10), 1}},
     {},
     LayerUnionResult::Replaced,
     100,
     1,
     0},
    {"crossing contours of one shell are left alone",
     {{rect(0, 0, 10, 10), 0}, {rect(5, 5, 15, 15), 0}},
     {},
     LayerUnionResult::Unchanged,
     200,
     2,
     0},
    {"a body across the wall keeps the cavity a hole",
     {{rect(0, 0, 10, 10), 0}, {clockwise(rect(2, 2, 8, 8)), 1}, {rect(9, 4, 12, 6), 2}},
     {{1, -1}},
     LayerUnionResult::Replaced,
     104 - 36,
     1,
     1},
    // A cavity reaching out of its body removes only what lies in the body.
    {"cavity crossing the body's outline",
     {{rect(0, 0, 10, 10), 0}, {clockwise(rect(8, 2, 12, 4)), 1}},
     {{1, -1}},
     LayerUnionResult::Replaced,
     96,
     1,
     0},
    {"a body inside a triangle gives a triangle with a fourth vertex",
     {{{{0, 0}, {10, 0}, {0, 10}}, 0}, {clockwise(rect(1, 1, 3, 3)), 1}},
     {},
     LayerUnionResult::Replaced,
     50,
     1,
     0},
    // The seam between bodies meant to touch is closed, a real gap is kept.
    {"seam between touching bodies is closed",
     {{rect(0, 0, 10, 10), 0}, {rect(10.01f, 0, 20, 10), 1}, {rect(5, 9, 15, 12), 2}},
     {},
     LayerUnionResult::Replaced,
     220,
     1,
     0},
    {"gap wider than a seam stays",
     {{rect(0, 0, 10, 10), 0}, {rect(10.2f, 0, 20, 10), 1}, {rect(5, 9, 15, 12), 2}},
     {},
     LayerUnionResult::Replaced,
     218.2,
     1,
     0},
    {"a contour of an unknown shell leaves the layer alone",
     {{rect(0, 0, 10, 10), 0}, {rect(5, 5, 15, 15), -1}},
     {},
     LayerUnionResult::Unchanged,
     200,
     2,
     0},
};

INSTANTIATE_TEST_SUITE_P(
    Shapes, LayerUnionCases, ::testing::ValuesIn(kUnionCases), [](const auto& info) {
        std::string n = info.param.name;
        std::replace_if(
            n.begin(), n.end(),
            [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return n;
    });

TEST(LayerUnion, CrossingPointsAreNewVerticesOnTheGridAndOthersKeepTheirBits) {
    Layer2D layer({{rect(0.12345f, 0, 10, 10), 0}, {rect(5, 5.5f, 15, 15), 1}});
    ASSERT_EQ(layer.unite(), LayerUnionResult::Replaced);
    ASSERT_EQ(layer.contours.count(), 1);
    const Points p = ringPoints(*layer.contours.front());
    const Points expected = {{0.12345f, 0}, {10, 0}, {10, 5.5f}, {15, 5.5f},
                             {15, 15},      {5, 15}, {5, 10},    {0.12345f, 10}};
    ASSERT_EQ(p.size(), expected.size());
    // Same ring whatever vertex the boundary starts at.
    const auto first = std::find(p.begin(), p.end(), expected.front());
    ASSERT_NE(first, p.end());
    Points turned(first, p.end());
    turned.insert(turned.end(), p.begin(), first);
    EXPECT_EQ(turned, expected);
    for (const Vertex* v = layer.contours.front()->start;;) {
        EXPECT_EQ(v->z, 0.0f);
        v = v->next;
        if (v == layer.contours.front()->start) break;
    }
}

Contour* openChain(const Points& points, int shell) {
    auto* open = new Contour();
    open->setRing(test::makeChain(points));
    open->isOpen = true;
    open->sourceFacet = shell;
    return open;
}

// A shell cut into open pieces has no known section: its closed contours stay as they are,
// and where it comes near other shells the layer is left alone.
TEST(LayerUnion, OpenContoursStayAndTakeNoPart) {
    Layer2D layer(
        {{rect(0, 0, 10, 10), 0}, {rect(5, 5, 15, 15), 1}, {rect(100, 100, 110, 110), 2}});
    Contour* broken = layer.contours.back();
    Contour* open = openChain({{120, 100}, {120, 110}}, 2);
    layer.contours.append(open);
    ASSERT_EQ(layer.unite(), LayerUnionResult::Replaced);
    EXPECT_EQ(layer.contours.count(), 3);
    EXPECT_EQ(layer.contours.front(), broken);
    EXPECT_EQ(&*std::next(layer.contours.begin()), open);
    EXPECT_NEAR(layer.materialArea(), 175 + 100, 1e-3);
}

TEST(LayerUnion, OpenPiecesNearOtherShellsLeaveTheLayerAlone) {
    for (int shell : {1, 2, -1}) {
        Layer2D layer({{rect(0, 0, 10, 10), 0}, {rect(5, 5, 15, 15), 1}});
        layer.contours.append(openChain({{12, 0}, {12, 6}}, shell));
        const std::vector<Points> before = layer.snapshot();
        EXPECT_EQ(layer.unite(), LayerUnionResult::Unchanged) << shell;
        EXPECT_EQ(layer.snapshot(), before) << shell;
    }
}

// A contour the parity test could not decide is not filled today; the shells' region does
// not need its orientation.
TEST(LayerUnion, UndecidedContourTakesPartAndComesOutClassified) {
    Layer2D layer({{rect(0, 0, 10, 10), 0}, {clockwise(rect(5, 5, 15, 15)), 1}});
    layer.contours.back()->classification = CLASS_UNDECIDED;
    ASSERT_EQ(layer.unite(), LayerUnionResult::Replaced);
    EXPECT_NEAR(layer.materialArea(), 175, 1e-3);
    for (const Contour& c : layer.contours)
        EXPECT_EQ(c.classification, CLASS_MATERIAL);
}

// A hole that the parity test turned the wrong way round gives a different region on the
// left of the contours: the layer gets the shells' region.
TEST(LayerUnion, WronglyOrientedHoleIsMended) {
    Layer2D layer({{rect(0, 0, 10, 10), 0}, {rect(3, 3, 7, 7), 1}, {rect(20, 0, 22, 2), 2}},
                  {{1, -1}});
    ASSERT_EQ(layer.unite(), LayerUnionResult::Replaced);
    EXPECT_NEAR(layer.materialArea(), 84 + 4, 1e-3);
    EXPECT_EQ(layer.count(true), 2);
    EXPECT_EQ(layer.count(false), 1);
}

// Many near-identical outlines crossing each other, as two copies of one body cut where
// their facets differ in the last digits: the result is one outline, not a lace of loops.
TEST(LayerUnion, NearIdenticalCrossingOutlinesGiveOneOutline) {
    Points a, b;
    const int n = 72;
    for (int i = 0; i < n; ++i) {
        const double t = 6.283185307179586 * i / n;
        const float ra = 20.0f + ((i % 2) != 0 ? 0.0003f : 0.0f);
        const float rb = 20.0f + ((i % 2) == 0 ? 0.0003f : 0.0f);
        a.emplace_back(roundDecimals(static_cast<float>(ra * std::cos(t)), 4),
                       roundDecimals(static_cast<float>(ra * std::sin(t)), 4));
        b.emplace_back(roundDecimals(static_cast<float>(rb * std::cos(t)), 4),
                       roundDecimals(static_cast<float>(rb * std::sin(t)), 4));
    }
    Layer2D layer({{a, 0}, {b, 1}});
    ASSERT_EQ(layer.unite(), LayerUnionResult::Replaced);
    EXPECT_EQ(layer.count(true), 1);
    EXPECT_EQ(layer.count(false), 0);
    EXPECT_NEAR(layer.materialArea(), 3.14159 * 400, 3.0);
}

} // namespace
} // namespace vek
