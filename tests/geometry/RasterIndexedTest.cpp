/*
 * Puts equal input through two forms of the same code, test::plainForms() and test::INDEXED_FORMS,
 * and compares what comes out. The checks go from the parts to the whole: the scan lines between
 * two intercepts, then the crossings kept for a line, then complete rasters of generated shapes.
 * The random generators have fixed seeds, so a failure can be repeated. One further test pins the
 * planned number of lines, with runs that are too long to make.
 */
#include "geometry/RasterBuilder.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/FillBuilderShapes.hpp"
#include "geometry/FillBuilderSnapshot.hpp"
#include "geometry/ScanLines.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

// The raster's indexed forms (lines met by an edge found by binary search, crossings of a
// line sorted once) give what the plain forms (every line tested, every crossing inserted
// one by one) give, element for element.

namespace vek {
namespace {

TEST(RasterIndexed, LinesMetByAnEdgeMatchTheFullScan) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> pick(-30, 30);
    struct Run {
        float first, last, step;
    };
    // Rising and falling intercepts; a huge first intercept where several lines share one
    // value; a single line.
    const std::vector<Run> runs = {
        {-20, 20, 0.7f}, {20, -20, -0.7f}, {1e6f, 1e6f + 3, 0.01f}, {5, 5, 1}, {-3, 17, 0.5f}};
    for (const Run& r : runs) {
        const ScanLines lines(1.0f, r.first, r.last, r.step);
        // With no lines both forms would return nothing and agree without having tested anything.
        ASSERT_GT(lines.count(), 0);
        // The first two queries end exactly on intercepts, where a strict and an inclusive
        // comparison differ; the second is also an empty interval. The others put NaN or infinity
        // at an end and take the run's limits in both orders.
        std::vector<std::pair<float, float>> queries = {{lines.intercept(2), lines.intercept(5)},
                                                        {lines.intercept(1), lines.intercept(1)},
                                                        {nan, 3},
                                                        {3, nan},
                                                        {-inf, inf},
                                                        {inf, -inf},
                                                        {r.first, r.last},
                                                        {r.last, r.first}};
        for (int k = 0; k < 300; ++k)
            queries.emplace_back(pick(rng), pick(rng));
        // Start within 0.003 of the first intercept (30 * 1e-4). At 1e6 neighbouring floats are
        // 0.0625 apart, so there the start rounds to the intercept itself.
        for (int k = 0; k < 50; ++k)
            queries.emplace_back(r.first + pick(rng) * 1e-4f, r.first + pick(rng));
        std::vector<int> plain, indexed;
        for (const auto& [a, b] : queries) {
            lines.strictlyBetween(a, b, test::plainForms(), plain);
            lines.strictlyBetween(a, b, test::INDEXED_FORMS, indexed);
            EXPECT_EQ(plain, indexed) << a << " .. " << b << " first " << r.first;
        }
    }
}

TEST(RasterIndexed, PlannedLineCountRefusesWhatCannotBeMade) {
    // 10 / 0.5 gives 20 steps, and the line at the start makes 21.
    EXPECT_DOUBLE_EQ(ScanLines::plannedCount(0, 10, 0.5f), 21.0);
    // About 1e10 lines, more than a 32-bit int holds, so the plan has to be compared with the
    // limit before it serves as a count.
    EXPECT_GT(ScanLines::plannedCount(0, 10, 1e-9f), MAX_SCAN_LINES);
    EXPECT_FALSE(
        std::isfinite(ScanLines::plannedCount(0, std::numeric_limits<float>::infinity(), 1)));
    // A run too long to make gives no lines at all.
    EXPECT_EQ(ScanLines(1, 0, 10, 1e-9f).count(), 0);
    EXPECT_EQ(ScanLines(1, 0, 10, 0.5f).count(), 21);
}

TEST(RasterIndexed, CrossingListsMatchOneByOneInsertion) {
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> line(1, 12);
    std::uniform_int_distribution<int> x(0, 9); // few values: many equal x
    // Sized once and not resized afterwards, because the tables are given pointers into it.
    std::vector<Vertex> points(400);
    CrossingTable plain(test::plainForms()), indexed(test::INDEXED_FORMS);
    for (Vertex& v : points) {
        v.x = static_cast<float>(x(rng));
        const int l = line(rng);
        plain.add(l, &v);
        indexed.add(l, &v);
    }
    plain.finish();
    indexed.finish();
    EXPECT_EQ(plain.linesWithCrossings(), indexed.linesWithCrossings());
    for (int l = 0; l <= 13; ++l) {
        const auto p = plain.of(l);
        const auto q = indexed.of(l);
        // Compares addresses, not x values: vertices with equal x must also come out in the same
        // order.
        EXPECT_EQ(std::vector<Vertex*>(p.begin(), p.end()),
                  std::vector<Vertex*>(q.begin(), q.end()))
            << "line " << l;
        for (std::size_t i = 1; i < p.size(); ++i)
            EXPECT_GE(p[i - 1]->x, p[i]->x);
    }
}

TEST(RasterIndexed, RastersOfGeneratedRegionsMatchThePlainForms) {
    // The first five lie about 0.000002 above multiples of 45 degrees, so the lines are almost,
    // but not quite, parallel to axes and diagonals.
    const std::vector<float> angles = {0.0000017f, 0.7853999f, 1.5707981f, 2.3561962f,
                                       3.1415944f, 4.1f,       5.5f,       6.2831f};
    // Eight angles is a multiple of 2 and 4, so an angle keeps its spacing and continuous setting
    // for every shape, while zigzag shifts from shape to shape. Adding an angle changes that
    // pairing.
    int k = 0;
    for (const test::ShapeSet& set : test::generatedShapes()) {
        for (float angle : angles) {
            const bool continuous = k % 2 == 0;
            const bool zigzag = k % 3 == 0;
            const float spacing = 0.3f + 0.1f * (k % 4);
            ++k;
            Layer layer;
            CursorList<Contour> regions[2];
            CursorList<Path> out[2];
            RasterBuilder plain(nullptr, test::plainForms()), indexed(nullptr, test::INDEXED_FORMS);
            for (int r = 0; r < 2; ++r) {
                for (const auto& loop : set.loops) {
                    Contour* c = test::makeRing(loop);
                    c->classification = isCounterClockwise(c) ? CLASS_MATERIAL : CLASS_HOLE;
                    regions[r].append(c);
                }
            }
            plain.generateRaster(layer, regions[0], out[0], spacing, angle, continuous, zigzag);
            indexed.generateRaster(layer, regions[1], out[1], spacing, angle, continuous, zigzag);
            // Two empty results would also be equal, so the plain one must hold something.
            EXPECT_FALSE(out[0].empty()) << set.name << " angle " << angle;
            EXPECT_EQ(test::snapshot(out[0]), test::snapshot(out[1]))
                << set.name << " angle " << angle;
            EXPECT_EQ(plain.rasterLengthA, indexed.rasterLengthA);
            EXPECT_EQ(plain.rasterLengthB, indexed.rasterLengthB);
            // The builders had separate copies of the contours, so this shows that both left their
            // input in the same state.
            EXPECT_EQ(test::snapshot(regions[0]), test::snapshot(regions[1]));
        }
    }
}

} // namespace
} // namespace vek
