#include "geometry/FillBuilder.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/FillBuilderSnapshot.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace vek {
namespace {

using Points = std::vector<std::pair<float, float>>;

const Points SQUARE_10 = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

Contour* island(const Points& points) {
    Contour* c = test::makeRing(points);
    c->classification = CLASS_MATERIAL;
    return c;
}

// The same ring whatever vertex it starts at.
bool sameRing(const Points& actual, const Points& expected) {
    if (actual.size() != expected.size()) return false;
    const std::size_t n = actual.size();
    for (std::size_t shift = 0; shift < n; ++shift) {
        bool all = true;
        for (std::size_t i = 0; i < n && all; ++i)
            all = actual[(i + shift) % n] == expected[i];
        if (all) return true;
    }
    return false;
}

std::vector<Points> offsetOf(const std::vector<Points>& source, float d) {
    CursorList<Contour> from, to;
    for (const Points& p : source)
        from.append(island(p));
    FillBuilder().offsetContours(from, to, d);
    std::vector<Points> out;
    for (const Contour& c : to)
        out.push_back(test::ringPoints(c));
    return out;
}

Points regularPolygon(int sides, float radius) {
    Points p;
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * std::numbers::pi * i / sides;
        p.emplace_back(static_cast<float>(radius * std::cos(a)),
                       static_cast<float>(radius * std::sin(a)));
    }
    return p;
}

TEST(FillBuilderOffset, SquareMovedInwardKeepsFourCutCorners) {
    CursorList<Contour> from, to;
    from.append(island(SQUARE_10));
    FillBuilder().offsetContours(from, to, 0.25f);
    ASSERT_EQ(to.count(), 1);
    EXPECT_TRUE(sameRing(test::ringPoints(*to.front()),
                         {{0.25f, 0.25f}, {9.75f, 0.25f}, {9.75f, 9.75f}, {0.25f, 9.75f}}));
    EXPECT_EQ(to.front()->classification, CLASS_MATERIAL);
}

TEST(FillBuilderOffset, SquareMovedOutwardGetsArcsOfThreeVerticesAtEachCorner) {
    CursorList<Contour> from, to;
    from.append(island(SQUARE_10));
    FillBuilder().offsetContours(from, to, -1.0f);
    ASSERT_EQ(to.count(), 1);
    const Contour& ring = *to.front();
    EXPECT_EQ(ring.vertexCount(), 20);
    EXPECT_EQ(ring.classification, CLASS_MATERIAL);
    float minX, maxX, minY, maxY;
    boundingBox(&ring, minX, maxX, minY, maxY);
    EXPECT_FLOAT_EQ(minX, -1);
    EXPECT_FLOAT_EQ(maxX, 11);
    EXPECT_FLOAT_EQ(minY, -1);
    EXPECT_FLOAT_EQ(maxY, 11);
    // Every vertex off the moved sides lies on the unit circle round a corner of the
    // square, 22.5°, 45° or 67.5° into the corner's quarter turn.
    int arcVertices = 0;
    for (const auto& [x, y] : test::ringPoints(ring)) {
        const float cx = x > 5 ? 10.0f : 0.0f;
        const float cy = y > 5 ? 10.0f : 0.0f;
        const float dx = x - cx, dy = y - cy;
        if (std::fabs(dx) < 1e-4f || std::fabs(dy) < 1e-4f) continue;
        ++arcVertices;
        EXPECT_NEAR(std::hypot(dx, dy), 1.0, 1e-5) << x << ", " << y;
        const double degrees = std::atan2(std::fabs(dy), std::fabs(dx)) * 180 / std::numbers::pi;
        const double quarter = std::round(degrees / 22.5);
        EXPECT_TRUE(quarter >= 1 && quarter <= 3) << degrees;
        EXPECT_NEAR(degrees, quarter * 22.5, 1e-3);
    }
    EXPECT_EQ(arcVertices, 12);
}

// Moved outward, every corner of a convex polygon turns right by its exterior angle: an
// arc of n − 1 vertices when the turn exceeds 36° (n the smallest even count of steps of
// at most 36°), a straight link otherwise; each corner keeps both moved ends.
struct CornerCase {
    std::string name;
    int sides;
    int arcVerticesPerCorner;
};

class FillBuilderCorners : public ::testing::TestWithParam<CornerCase> {};

TEST_P(FillBuilderCorners, OuterCornerArcs) {
    const CornerCase& c = GetParam();
    const auto rings = offsetOf({regularPolygon(c.sides, 10)}, -1.0f);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0].size(), static_cast<std::size_t>(c.sides * (2 + c.arcVerticesPerCorner)));
}

INSTANTIATE_TEST_SUITE_P(TurnAngles, FillBuilderCorners,
                         ::testing::Values(CornerCase{"triangle_120deg_turn", 3, 3},
                                           CornerCase{"square_90deg_turn", 4, 3},
                                           CornerCase{"hexagon_60deg_turn", 6, 1},
                                           CornerCase{"dodecagon_30deg_turn_straight_link", 12, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(FillBuilderOffset, RightTurnOfThirtyDegreesIsAStraightLinkAndLeftTurnsAreCut) {
    // An island with one reflex vertex at (5, 2): the boundary turns right by 30° there
    // (-15° in, +15° out), every other corner turns left.
    const float t = std::tan(15.0f * std::numbers::pi_v<float> / 180);
    const Points dart = {{0, 0}, {5, 5 * t}, {10, 0}, {10, 10}, {0, 10}};
    CursorList<Contour> from;
    from.append(island(dart));
    const auto ring = FillBuilder().offsetContour(*from.front(), 0.5f);
    ASSERT_NE(ring, nullptr);
    // Four cut corners (one vertex each) and the reflex corner with both moved ends.
    EXPECT_EQ(ring->vertexCount(), 6);
}

TEST(FillBuilderOffset, RingsThatVanishAreDropped) {
    struct Case {
        std::string name;
        Points shape;
        float d;
    };
    const std::vector<Case> cases = {
        {"unit_square_turns_inside_out", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.6f},
        {"rectangle_box_only_0.06_high", {{0, 0}, {10, 0}, {10, 0.3f}, {0, 0.3f}}, 0.12f},
        {"square_area_only_0.0225", {{0, 0}, {0.35f, 0}, {0.35f, 0.35f}, {0, 0.35f}}, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(offsetOf({c.shape}, c.d).empty()) << c.name;
    // The thin rectangle keeps a ring once it is 0.26 high.
    EXPECT_EQ(offsetOf({{{0, 0}, {10, 0}, {10, 0.5f}, {0, 0.5f}}}, 0.12f).size(), 1u);
}

TEST(FillBuilderOffset, LShapeLosesItsThinArmAndKeepsOneLoop) {
    // A 10 × 4 bar with a 1 mm wide arm standing on its left end: moved in by 0.8 the arm
    // folds over itself, the ring is split there and the inverted piece goes. What stays is
    // the bar moved in, with the split point on the chord of the arc round the arm's inner
    // corner (1, 4), a little above the bar's moved top.
    const Points l = {{0, 0}, {10, 0}, {10, 4}, {1, 4}, {1, 10}, {0, 10}};
    CursorList<Contour> from, to;
    from.append(island(l));
    FillBuilder().offsetContours(from, to, 0.8f);
    ASSERT_EQ(to.count(), 1);
    const Contour& loop = *to.front();
    EXPECT_EQ(loop.classification, CLASS_MATERIAL);
    float minX, maxX, minY, maxY;
    boundingBox(&loop, minX, maxX, minY, maxY);
    EXPECT_NEAR(minX, 0.8, 1e-3);
    EXPECT_NEAR(maxX, 9.2, 1e-3);
    EXPECT_NEAR(minY, 0.8, 1e-3);
    EXPECT_GE(maxY, 3.2f);
    EXPECT_LT(maxY, 3.25f);
    EXPECT_NEAR(-signedArea(&loop), 8.4 * 2.4, 1e-2);
    EXPECT_EQ(loop.vertexCount(), 5);
}

TEST(FillBuilderOffset, ContourPassesOfTwoCloseHolesMergeIntoOneLoop) {
    // Two holes 0.4 apart; with a 1 mm contour road their passes cross.
    Layer layer;
    layer.params.setMakeContour(true);
    layer.params.setContourWidth(1.0f);
    layer.contours.append(island(SQUARE_10));
    Contour* left = test::makeRing({{3, 3}, {3, 7}, {4.8f, 7}, {4.8f, 3}});
    Contour* right = test::makeRing({{5.2f, 3}, {5.2f, 7}, {7, 7}, {7, 3}});
    left->classification = right->classification = CLASS_MATERIAL;
    layer.contours.append(left);
    layer.contours.append(right);
    FillBuilder().buildContourPasses(layer);
    ASSERT_EQ(layer.contourPasses.count(), 2);
    const Contour& outer = *layer.contourPasses.front();
    const Contour& holes = *layer.contourPasses.back();
    EXPECT_EQ(outer.classification, CLASS_MATERIAL);
    EXPECT_TRUE(sameRing(test::ringPoints(outer),
                         {{0.5f, 0.5f}, {9.5f, 0.5f}, {9.5f, 9.5f}, {0.5f, 9.5f}}));
    EXPECT_EQ(holes.classification, CLASS_HOLE);
    float minX, maxX, minY, maxY;
    boundingBox(&holes, minX, maxX, minY, maxY);
    EXPECT_NEAR(minX, 2.5, 1e-4);
    EXPECT_NEAR(maxX, 7.5, 1e-4);
    EXPECT_NEAR(minY, 2.5, 1e-4);
    EXPECT_NEAR(maxY, 7.5, 1e-4);
    // The loop goes round both holes: the middle of the sliver between them is inside it.
    EXPECT_FALSE(test::insideRegion(layer.contourPasses, 5.0f, 5.0f));
    EXPECT_GT(signedArea(&holes), 24.0f);
}

TEST(FillBuilderOffset, RasterRegionDistanceFollowsMakeContour) {
    struct Case {
        bool makeContour;
        float inset;
    };
    // 0.5·0.5 + 0.6666667·0.6 = 0.65 with contour passes, 0.5·0.6 = 0.3 without.
    for (const Case& c : {Case{true, 0.65f}, Case{false, 0.3f}}) {
        Layer layer;
        layer.params.setMakeContour(c.makeContour);
        layer.params.setContourWidth(0.5f);
        layer.params.setRasterWidth(0.6f);
        layer.contours.append(island(SQUARE_10));
        const FillBuilder fill;
        fill.buildContourPasses(layer);
        fill.buildRasterRegion(layer);
        EXPECT_EQ(layer.contourPasses.count(), c.makeContour ? 1 : 0);
        ASSERT_EQ(layer.rasterBoundaries.count(), 1);
        float minX, maxX, minY, maxY;
        boundingBox(layer.rasterBoundaries.front(), minX, maxX, minY, maxY);
        EXPECT_NEAR(minX, c.inset, 1e-5) << c.makeContour;
        EXPECT_NEAR(maxX, 10 - c.inset, 1e-5) << c.makeContour;
    }
}

TEST(FillBuilderOffset, DistanceThatIsNotFiniteGivesNoRing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float d : {nan, inf, -inf}) {
        CursorList<Contour> from, to;
        from.append(island(SQUARE_10));
        EXPECT_EQ(FillBuilder().offsetContour(*from.front(), d), nullptr) << d;
        FillBuilder().offsetContours(from, to, d);
        EXPECT_TRUE(to.empty()) << d;
        EXPECT_TRUE(sameRing(test::ringPoints(*from.front()), SQUARE_10));
    }
}

TEST(FillBuilderOffset, OpenContoursAreLeftAlone) {
    CursorList<Contour> from, to;
    Contour* open = test::makeRing({{20, 0}, {30, 0}, {30, 10}, {25, 12}});
    open->start->prev->next = nullptr; // an unclosed chain from the slicer
    open->start->prev = nullptr;
    open->isOpen = true;
    from.append(open);
    from.append(island(SQUARE_10));
    FillBuilder().offsetContours(from, to, 0.5f);
    EXPECT_EQ(to.count(), 1);
    EXPECT_EQ(open->vertexCount(), 4);
    EXPECT_EQ(FillBuilder().offsetContour(*open, 0.5f), nullptr);
}

TEST(FillBuilderOffset, OutwardOffsetRunsTheSameWayAsItsSourceAndRestoresIt) {
    CursorList<Contour> from;
    from.append(island(SQUARE_10));
    Contour& square = *from.front();
    const auto ring = FillBuilder().offsetContour(square, -1.0f);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(isCounterClockwise(ring.get()));
    EXPECT_EQ(test::ringPoints(square), SQUARE_10);
}

} // namespace
} // namespace vek
