/*
 * Checks the roads that fill a region with parallel lines: their number, direction, joining,
 * totals and error messages. One group of tests calls generateRaster with explicit spacing and
 * angle; the other goes through buildRaster or fillLayer, where these come from the layer's
 * parameters and the totals are copied to the layer. The helpers split finished paths into roads
 * and joining runs by direction, so the tests rely on no line being parallel to a side of the
 * square. A builder keeps its totals between calls, and several tests depend on that.
 */
#include "geometry/RasterBuilder.hpp"

#include "base/Language.hpp"
#include "base/Messages.hpp"
#include "base/Rounding.hpp"
#include "geometry/FillBuilderSnapshot.hpp"
#include "geometry/Primitives.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace vek {
namespace {

using Points = std::vector<std::pair<float, float>>;

// 45° and a ten-thousandth of a degree: no line is parallel to a side.
constexpr float ANGLE_45 = 0.7853982f + 1.7453292e-6f;
constexpr float ANGLE_135 = 2.3561945f + 1.7453292e-6f;
// Measured at right angles to the lines, so at 45° the intercepts step by 0.5 / cos 45° = 0.7071.
// The expected number of roads below depends on this value.
constexpr float SPACING = 0.5f;

// The tests pass 1 for an outer boundary and 0 for a hole.
Contour* loop(const Points& points, int classification) {
    Contour* c = test::makeRing(points);
    c->classification = classification;
    return c;
}

struct Segment {
    Vertex a, b;
    bool road; // along the raster direction (else a joining run along the boundary)
};

// Keeps one list per path, so a break between paths never looks like a joining run. The cross
// product over the length is the sine of the angle to the raster direction; below 0.001, roughly
// 0.06°, the piece is a road whichever way it runs. Pieces of 0.01 or less are never roads, as
// rounding could give them almost any direction.
std::vector<std::vector<Segment>> segmentsOf(const CursorList<Path>& paths, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    std::vector<std::vector<Segment>> out;
    for (const Path& p : paths) {
        std::vector<Segment> segments;
        for (Vertex* v = p.head; v != nullptr && v->next != nullptr; v = v->next) {
            const float sx = v->next->x - v->x, sy = v->next->y - v->y;
            const float len = std::hypot(sx, sy);
            const bool road = len > 0.01f && std::fabs(sx * dy - sy * dx) < 1e-3f * len;
            segments.push_back({*v, *v->next, road});
        }
        out.push_back(segments);
    }
    return out;
}

// Flattens the paths and drops the joining runs, for tests that only count roads in a given
// direction.
std::vector<Segment> roadsOf(const CursorList<Path>& paths, float angle) {
    std::vector<Segment> roads;
    for (const auto& segments : segmentsOf(paths, angle))
        for (const Segment& s : segments)
            if (s.road) roads.push_back(s);
    return roads;
}

// One coordinate must match a side and the other lie within the square, so points on a side's
// extension are refused: for 3 to 7, (3, 5) passes and (3, 9) does not. The 1e-4 margin absorbs
// rounding in the computed crossings.
bool onSquareSide(const Vertex& v, float lo, float hi) {
    const auto at = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    const bool inX = v.x > lo - 1e-4f && v.x < hi + 1e-4f;
    const bool inY = v.y > lo - 1e-4f && v.y < hi + 1e-4f;
    return ((at(v.x, lo) || at(v.x, hi)) && inY) || ((at(v.y, lo) || at(v.y, hi)) && inX);
}

// Calls generateRaster directly with the layer's own lists as region and output, so spacing, angle
// and joining are chosen per test instead of being set in the layer's parameters.
struct RasterRun {
    Layer layer;
    RasterBuilder builder;
    test::RecordingReporter reporter;

    RasterRun() : builder(&reporter) {}
    void square() { layer.rasterBoundaries.append(loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1)); }
    void run(float angle, bool continuous, bool zigzag, float spacing = SPACING) {
        builder.generateRaster(layer, layer.rasterBoundaries, layer.rasterPaths, spacing, angle,
                               continuous, zigzag);
    }
};

// Lines 1 … 29 cross the square (intercepts −10 … 10, 0.7071 apart); line 1 only touches
// its lower right corner, so 28 roads.
constexpr int SQUARE_ROADS = 28;

// The two chains of sides every line at 45° meets once each: through corner (0, 0)
// (bottom and left) and through corner (10, 10) (right and top).
int chainOf(const Vertex& v) {
    // The corners (10, 0) and (0, 10) belong to both chains and are counted with the first.
    return v.y < 1e-4f || v.x < 1e-4f ? 0 : 1;
}

TEST(RasterBuilder, ContinuousSquareIsOneSerpentine) {
    RasterRun r;
    r.square();
    r.run(ANGLE_45, true, false);
    EXPECT_LE(r.layer.rasterPaths.count(), 2);
    int roads = 0;
    // Kept outside the loop over paths, like the road counter, so directions must go on
    // alternating even where the raster is split into a second path. The chain of the last run, in
    // contrast, starts afresh with each path.
    bool lastTowardsSmallerX = false;
    for (const auto& segments : segmentsOf(r.layer.rasterPaths, ANGLE_45)) {
        int lastRunChain = -1;
        bool inRun = false;
        for (const Segment& s : segments) {
            if (s.road) {
                const bool towardsSmallerX = s.b.x < s.a.x;
                if (roads == 0) {
                    EXPECT_TRUE(towardsSmallerX) << "line 2 runs towards smaller x";
                } else {
                    EXPECT_NE(towardsSmallerX, lastTowardsSmallerX) << "road " << roads;
                }
                lastTowardsSmallerX = towardsSmallerX;
                ++roads;
                inRun = false;
                continue;
            }
            // A joining run follows the boundary, on the chain of sides the last road
            // ended at; successive runs take the two chains in turn.
            EXPECT_TRUE(onSquareSide(s.a, 0, 10) && onSquareSide(s.b, 0, 10));
            // A run that turns a corner has several segments and may change chain on the way, so
            // only its first point, where the last road ended, is compared.
            if (!inRun) {
                const int chain = chainOf(s.a);
                if (lastRunChain >= 0) {
                    EXPECT_NE(chain, lastRunChain);
                }
                lastRunChain = chain;
                inRun = true;
            }
        }
    }
    EXPECT_EQ(roads, SQUARE_ROADS);
    // Road length times spacing approximates the filled area, so a square of 100 at 0.5 needs
    // about 200.
    EXPECT_NEAR(r.builder.rasterLengthB, 100.0f / SPACING, 0.5f);
}

// Without zigzag each road runs towards smaller x; with it, the even-numbered ones do and the odd
// ones run back. Each road is a path of its own with two vertices.
TEST(RasterBuilder, SeparateRoadsRunOneWayOrAlternateWithZigzag) {
    float lengthA = -1, lengthB = -1;
    for (bool zigzag : {false, true}) {
        RasterRun r;
        r.square();
        r.run(ANGLE_45, false, zigzag);
        ASSERT_EQ(r.layer.rasterPaths.count(), SQUARE_ROADS) << zigzag;
        int k = 0;
        for (const Path& p : r.layer.rasterPaths) {
            ASSERT_EQ(p.vertexCount(), 2);
            const bool towardsSmallerX = p.tail->x < p.head->x;
            EXPECT_EQ(towardsSmallerX, !zigzag || k % 2 == 0)
                << "road " << k << " zigzag " << zigzag;
            ++k;
        }
        // The totals do not depend on how the roads are joined.
        if (lengthA >= 0) {
            EXPECT_EQ(r.builder.rasterLengthA, lengthA);
            EXPECT_EQ(r.builder.rasterLengthB, lengthB);
        }
        lengthA = r.builder.rasterLengthA;
        lengthB = r.builder.rasterLengthB;
    }
    RasterRun continuous;
    continuous.square();
    continuous.run(ANGLE_45, true, false);
    EXPECT_EQ(continuous.builder.rasterLengthA, lengthA);
    EXPECT_EQ(continuous.builder.rasterLengthB, lengthB);
    EXPECT_GT(lengthA, 0.0f);
}

TEST(RasterBuilder, RunsNeverJumpAcrossAHole) {
    for (bool continuous : {true, false}) {
        RasterRun r;
        r.square();
        // Listed clockwise, against the counter-clockwise square around it.
        r.layer.rasterBoundaries.append(loop({{3, 3}, {3, 7}, {7, 7}, {7, 3}}, 0));
        r.run(ANGLE_45, continuous, true);
        int roadsThroughHoleLines = 0;
        for (const auto& segments : segmentsOf(r.layer.rasterPaths, ANGLE_45)) {
            for (const Segment& s : segments) {
                // Both squares are centred on (5, 5), so a 45° road drawn straight across the hole
                // would have its midpoint inside the hole and fail the region test.
                const float mx = (s.a.x + s.b.x) / 2, my = (s.a.y + s.b.y) / 2;
                if (s.road) {
                    EXPECT_TRUE(test::insideRegion(r.layer.rasterBoundaries, mx, my))
                        << mx << ", " << my;
                    // A road that ends on the hole belongs to a line with four crossings.
                    if (onSquareSide(s.a, 3, 7) || onSquareSide(s.b, 3, 7)) ++roadsThroughHoleLines;
                } else {
                    // Both ends must agree for each boundary. A run from (0, 2) to (3, 4) fails,
                    // since only its first end is on the outer square and only its second on the
                    // hole.
                    EXPECT_TRUE(onSquareSide(s.a, 0, 10) == onSquareSide(s.b, 0, 10) &&
                                onSquareSide(s.a, 3, 7) == onSquareSide(s.b, 3, 7))
                        << "a run leaves its boundary at " << s.a.x << ", " << s.a.y;
                }
            }
        }
        EXPECT_GT(roadsThroughHoleLines, 0);
        // A line that meets the hole is cut into two roads, each with one end on the hole, so the
        // count comes in pairs.
        EXPECT_EQ(roadsThroughHoleLines % 2, 0);
        // The area is 100 - 16 = 84, which at spacing 0.5 gives about 168 of road.
        EXPECT_NEAR(r.builder.rasterLengthB, 84.0f / SPACING, 0.5f);
    }
}

TEST(RasterBuilder, EmptyRegionEmptiesTheOutputAndKeepsTheTotals) {
    RasterRun r;
    r.square();
    r.run(ANGLE_45, true, false);
    ASSERT_FALSE(r.layer.rasterPaths.empty());
    CursorList<Contour> none;
    // Set by hand to values no run would leave, to show that an empty region clears the paths but
    // does not touch the builder's totals.
    r.builder.rasterLengthA = 1;
    r.builder.rasterLengthB = 2;
    r.builder.travelLength = 3;
    r.builder.generateRaster(r.layer, none, r.layer.rasterPaths, SPACING, ANGLE_45, true, false);
    EXPECT_TRUE(r.layer.rasterPaths.empty());
    EXPECT_EQ(r.builder.rasterLengthA, 1);
    EXPECT_EQ(r.builder.rasterLengthB, 2);
    EXPECT_EQ(r.builder.travelLength, 3);
}

TEST(RasterBuilder, AtHundredThirtyFiveDegreesTheFirstRoadRunsTowardsLargerX) {
    RasterRun r;
    r.square();
    r.run(ANGLE_135, false, true);
    ASSERT_EQ(r.layer.rasterPaths.count(), SQUARE_ROADS);
    const Path& first = *r.layer.rasterPaths.front();
    EXPECT_GT(first.tail->x, first.head->x);
    // Lines are numbered by falling intercepts.
    float last = std::numeric_limits<float>::infinity();
    for (const Path& p : r.layer.rasterPaths) {
        // The intercept is the same from either end of a road, so zigzag, which swaps head and
        // tail on alternate roads, does not disturb the order. Near 135° it is about x + y and
        // falls from near 20 towards 0.
        const float intercept = interceptAtAngle(*p.head, ANGLE_135);
        EXPECT_LT(intercept, last);
        last = intercept;
    }
}

// Zero, negative and non-finite widths are invalid as such. 1e-9 is a valid number, but a square
// 10 wide would take some 10000000000 lines, beyond the limit named in the message, so it has a
// message of its own.
TEST(RasterBuilder, SpacingsThatCannotMakeLinesGiveNoRasterAndAMessage) {
    struct Case {
        std::string name;
        float width;
        bool tooSmall;
    };
    const std::vector<Case> cases = {
        {"zero", 0.0f, false},
        {"negative", -0.5f, false},
        {"nan", std::numeric_limits<float>::quiet_NaN(), false},
        {"infinite", std::numeric_limits<float>::infinity(), false},
        {"too_small", 1e-9f, true},
    };
    for (const Case& c : cases) {
        test::RecordingReporter reporter;
        RasterBuilder builder(&reporter);
        Layer bad;
        bad.layerNumber = 7;
        bad.params.setRasterWidth(c.width);
        bad.params.setMakeContour(false);
        bad.contours.append(loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1));
        bad.rasterBoundaries.append(loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1));
        // Stale totals that buildRaster must overwrite with 0 even though it makes no raster.
        bad.rasterLengthA = bad.rasterLengthB = 5;
        builder.buildRaster(bad, RasterKind::Normal);
        EXPECT_TRUE(bad.rasterPaths.empty()) << c.name;
        EXPECT_EQ(bad.rasterLengthA, 0.0f) << c.name;
        EXPECT_EQ(bad.rasterLengthB, 0.0f) << c.name;
        ASSERT_EQ(reporter.entries.size(), 1u) << c.name;
        EXPECT_EQ(reporter.entries[0].layer, 7);
        const Message expected = c.tooSmall ? messages::rasterSpacingTooSmall(7, c.width)
                                            : messages::invalidRasterSpacing(7, c.width);
        EXPECT_EQ(reporter.entries[0].message.text, expected.text) << c.name;
        // The fill goes on with the next layer.
        Layer good;
        good.params.setRasterWidth(0.5f);
        good.params.setMakeContour(false);
        good.params.setBaseAngle(0.7853982f);
        good.contours.append(loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1));
        fillLayer(good, builder);
        EXPECT_FALSE(good.rasterPaths.empty()) << c.name;
    }
}

TEST(RasterBuilder, BuildRasterRoundsTheOutputAndSetsTheLayerHeight) {
    Layer layer;
    layer.z = 3.25f;
    // Width and gap add up to the spacing, 0.45 + 0.05 = 0.5.
    layer.params.setRasterWidth(0.45f);
    layer.params.setRasterGap(0.05f);
    layer.params.setBaseAngle(0.5f);
    layer.params.setContinuousRaster(true);
    // Slanted sides and a corner at 0.12345 produce crossings that do not already fall on four
    // decimals, so the rounding checks below have something to detect.
    layer.rasterBoundaries.append(loop({{0.12345f, 0}, {10, 0.3f}, {9.7f, 10}, {0, 10.05f}}, 1));
    RasterBuilder builder;
    builder.buildRaster(layer, RasterKind::Normal);
    ASSERT_FALSE(layer.rasterPaths.empty());
    for (const Path& p : layer.rasterPaths) {
        for (Vertex* v = p.head; v != nullptr; v = v->next) {
            EXPECT_EQ(v->x, roundDecimals(v->x, 4));
            EXPECT_EQ(v->y, roundDecimals(v->y, 4));
            EXPECT_EQ(v->z, 3.25f);
        }
    }
    EXPECT_EQ(layer.rasterLengthA, builder.rasterLengthA);
    EXPECT_EQ(layer.rasterLengthB, builder.rasterLengthB);
    EXPECT_EQ(layer.travelLength, 0.0f);
}

// Counting roads only in the turned direction checks angle and number together: roads left at the
// layer's own angle would not be counted. By symmetry the square gives 28 roads at 135° as at 45°.
TEST(RasterBuilder, ThickRasterGoesToCrossRasterPathsTurnedByAQuarter) {
    Layer layer;
    layer.params.setRasterWidth(0.5f);
    layer.params.setBaseAngle(0.7853982f);
    layer.params.setThickRasterRotate90(true);
    layer.rasterBoundaries.append(loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1));
    RasterBuilder builder;
    builder.buildRaster(layer, RasterKind::Thick);
    EXPECT_TRUE(layer.rasterPaths.empty());
    const float turned = layer.params.layerAngle() + 1.5707964f;
    EXPECT_EQ(roadsOf(layer.crossRasterPaths, turned).size(),
              static_cast<std::size_t>(SQUARE_ROADS));
}

TEST(RasterBuilder, LayerWithoutRegionDoesNotTakeTheTotalsOfTheLayerBefore) {
    RasterBuilder builder;
    Layer before;
    before.params.setRasterWidth(0.5f);
    before.params.setBaseAngle(0.7853982f);
    before.rasterBoundaries.append(loop({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1));
    builder.buildRaster(before, RasterKind::Normal);
    // Without a non-zero total in the builder, the zeros expected of the next layer would prove
    // nothing. An empty region leaves the builder's totals standing, so buildRaster must not pass
    // them on.
    ASSERT_GT(before.rasterLengthB, 0.0f);
    Layer empty;
    empty.params = before.params;
    builder.buildRaster(empty, RasterKind::Normal);
    EXPECT_EQ(empty.rasterLengthA, 0.0f);
    EXPECT_EQ(empty.rasterLengthB, 0.0f);
    EXPECT_TRUE(empty.rasterPaths.empty());
}

} // namespace
} // namespace vek

namespace vek {
namespace {

// The language is read at run time, so one run checks only the texts of the language in force. The
// spacing appears in short form: -0.5 as it is and 1e-9 as 1e-09.
TEST(RasterSpacingMessagesLang, NameTheSliceAndTheSpacingInTheLanguageInForce) {
    const bool english = language() == BuildLanguage::English;
    const Message invalid = messages::invalidRasterSpacing(4, -0.5f);
    const Message tooSmall = messages::rasterSpacingTooSmall(12, 1e-9f);
    EXPECT_EQ(invalid.text, english ? "Invalid raster spacing in slice 4: -0.5 mm. The raster "
                                      "width plus the gap must be a positive number; the slice "
                                      "has no raster."
                                    : "Espaçamento de raster inválido na fatia 4: -0.5 mm. A "
                                      "largura do raster mais a folga deve ser um número "
                                      "positivo; a fatia ficou sem raster.");
    EXPECT_EQ(tooSmall.text, english ? "Raster spacing too small in slice 12: 1e-09 mm would "
                                       "need more than 10000000 lines; the slice has no raster."
                                     : "Espaçamento de raster pequeno demais na fatia 12: 1e-09 "
                                       "mm exigiria mais de 10000000 linhas; a fatia ficou sem "
                                       "raster.");
    EXPECT_EQ(invalid.caption, english ? "Warning" : "Aviso");
}

} // namespace
} // namespace vek
