/*
 * Runs the fill's geometry steps twice on equal input, once through the plain searches and once
 * through the indexed ones, and demands equal snapshots rather than merely similar shapes. The
 * larger tests offset contour lists or fill whole layers; the others call single stages directly:
 * finding the first self-crossing, cutting a ring there, inserting tagged crossings and testing
 * parity. Stages that may change their input get a fresh copy for each side, so that nothing one
 * search writes can help or disturb the other. Random input comes from fixed seeds, which makes a
 * failure repeatable.
 */
#include "geometry/FillBuilder.hpp"

#include "base/Rounding.hpp"
#include "geometry/ContourOps.hpp"
#include "geometry/CrossingTagger.hpp"
#include "geometry/FillBuilderShapes.hpp"
#include "geometry/FillBuilderSnapshot.hpp"
#include "geometry/LoopSplitter.hpp"
#include "geometry/ParityIndex.hpp"
#include "geometry/RasterBuilder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

// The indexed searches of the fill give what the plain, pair-by-pair searches give,
// element for element.

namespace vek {
namespace {

using test::Points;

// The class follows from the direction of the points: counter-clockwise loops become material, the
// others holes. A test therefore states a hole by listing its points clockwise, as in {2, 2}, {2,
// 8}, {8, 8}, {8, 2}.
std::unique_ptr<CursorList<Contour>> listOf(const std::vector<Points>& loops) {
    auto list = std::make_unique<CursorList<Contour>>();
    for (const Points& p : loops) {
        Contour* c = test::makeRing(p);
        c->classification = isCounterClockwise(c) ? CLASS_MATERIAL : CLASS_HOLE;
        list->append(c);
    }
    return list;
}

TEST(FillBuilderIndexed, OffsetsOfGeneratedShapesMatchThePlainSearch) {
    int cases = 0, withLoops = 0;
    for (const test::ShapeSet& set : test::generatedShapes()) {
        for (float d : {0.25f, 0.9f, 2.2f, -0.8f}) {
            auto plainSource = listOf(set.loops);
            auto indexedSource = listOf(set.loops);
            CursorList<Contour> plain, indexed;
            FillBuilder(test::plainForms()).offsetContours(*plainSource, plain, d);
            FillBuilder(test::INDEXED_FORMS).offsetContours(*indexedSource, indexed, d);
            ++cases;
            if (!plain.empty()) ++withLoops;
            EXPECT_EQ(test::snapshot(plain), test::snapshot(indexed)) << set.name << " d " << d;
            // The sources are compared after the offset as well, so a search that leaves its input
            // in a different state fails even when the loops agree.
            EXPECT_EQ(test::snapshot(*plainSource), test::snapshot(*indexedSource)) << set.name;
        }
    }
    // Most shapes keep loops at most distances, so the comparison is not an empty one.
    EXPECT_GT(withLoops, cases * 3 / 4);
}

// The shape's number k picks the settings with periods of 2, 3 and 4, so a combination of the
// switches and the raster width recurs only after 12 shapes. For k = 5 the raster width is 0.55,
// the angle 3.8, the raster not continuous, zigzag on and the contour made. Both layers must be
// set up before k advances, or they would be filled with different settings.
TEST(FillBuilderIndexed, WholeLayerFillMatchesThePlainSearch) {
    const std::vector<test::ShapeSet> sets = test::generatedShapes();
    int k = 0;
    for (const test::ShapeSet& set : sets) {
        Layer layers[2];
        for (Layer& layer : layers) {
            layer.z = 1.5f;
            layer.layerNumber = 3;
            layer.params.setContourWidth(0.5f);
            layer.params.setRasterWidth(0.45f + 0.05f * (k % 3));
            layer.params.setBaseAngle(0.3f + 0.7f * k);
            layer.params.setContinuousRaster(k % 2 == 0);
            layer.params.setZigzag(k % 3 != 0);
            layer.params.setMakeContour(k % 4 != 3);
            for (const Points& p : set.loops) {
                Contour* c = test::makeRing(p);
                // Unlike listOf, this gives holes the material class too, whatever their
                // direction; both layers start from the same labels.
                c->classification = CLASS_MATERIAL;
                layer.contours.append(c);
            }
        }
        RasterBuilder plain(nullptr, test::plainForms());
        RasterBuilder indexed(nullptr, test::INDEXED_FORMS);
        fillLayer(layers[0], plain);
        fillLayer(layers[1], indexed);
        // Two empty layers would also compare equal, so the plain one has to hold paths.
        EXPECT_FALSE(layers[0].rasterPaths.empty()) << set.name;
        EXPECT_EQ(test::snapshot(layers[0]), test::snapshot(layers[1])) << set.name;
        ++k;
    }
}

// A finely divided circle rounded to the slice's 4 decimals is a staircase: its offsets
// cross themselves at thousands of places, in short loops and in walks long enough for the
// grid, and inward as well as outward.
TEST(FillBuilderIndexed, OffsetsOfARoundedFineCircleMatchThePlainSearch) {
    // With radius 5 and 3000 points an edge is about 0.0105 long and turns 0.12 degrees from its
    // neighbour. Rounding can shift one end against the other by 0.0001, which tilts the edge by
    // about half a degree, enough to make the outline bend back and forth.
    test::Points fine = test::circle(3.0f, -2.0f, 5.0f, 3000, true);
    for (auto& [x, y] : fine) {
        x = roundDecimals(x, ROUND_DECIMALS);
        y = roundDecimals(y, ROUND_DECIMALS);
    }
    for (float d : {0.25f, 0.6f, -0.25f}) {
        auto plainSource = listOf({fine});
        auto indexedSource = listOf({fine});
        CursorList<Contour> plain, indexed;
        FillBuilder(test::plainForms()).offsetContours(*plainSource, plain, d);
        FillBuilder(test::INDEXED_FORMS).offsetContours(*indexedSource, indexed, d);
        // The small loops at the crossings must all be gone: one ring is left at each of these
        // distances.
        ASSERT_EQ(plain.count(), 1) << d;
        EXPECT_EQ(test::snapshot(plain), test::snapshot(indexed)) << d;
    }
}

// A square with a slot-shaped arm behind a neck narrower than the pass: moved inward, the
// ring crosses itself at the neck and the arm's loop is cut off behind the crossing. Arms
// from too narrow to keep to a few times MIN_LOOP_SIDE wide, the ring entered in the square
// and in the arm.
TEST(FillBuilderIndexed, NarrowLoopsCutOffBehindANeckMatchThePlainSearch) {
    const float d = 0.25f;
    for (float w : {0.05f, 0.12f, 0.2f, 0.28f, 0.4f}) {
        // The arm is 2a = w + 2d high, so moving both sides in by d leaves a loop w high. For w =
        // 0.2, a is 0.35 and the arm runs from 4.65 to 5.35. The neck is only 0.3 high, less than
        // 2d = 0.5, and closes.
        const float a = 0.5f * w + d;
        Points key = {{0, 0},      {10, 0},     {10, 4.85f}, {11, 4.85f}, {11, 5 - a}, {13, 5 - a},
                      {13, 5 + a}, {11, 5 + a}, {11, 5.15f}, {10, 5.15f}, {10, 10},    {0, 10}};
        for (int turn = 0; turn < 2; ++turn) {
            auto plainSource = listOf({key});
            auto indexedSource = listOf({key});
            CursorList<Contour> plain, indexed;
            FillBuilder(test::plainForms()).offsetContours(*plainSource, plain, d);
            FillBuilder(test::INDEXED_FORMS).offsetContours(*indexedSource, indexed, d);
            // Two loops mean the square and the arm; an arm no wider than MIN_LOOP_SIDE is dropped
            // and the square stays alone.
            EXPECT_EQ(plain.count(), w > MIN_LOOP_SIDE ? 2 : 1) << "arm " << w << " turn " << turn;
            EXPECT_EQ(test::snapshot(plain), test::snapshot(indexed))
                << "arm " << w << " turn " << turn;
            // Point 5 is {13, 5 - a}, the arm's far corner, so the second turn enters the same
            // outline in the arm.
            std::rotate(key.begin(), key.begin() + 5, key.end());
        }
    }
}

TEST(FillBuilderIndexed, FirstSelfCrossingMatchesThePlainOrder) {
    std::mt19937 rng(7);
    for (int n : {4, 5, 12, 24, 25, 40, 200, 1000}) {
        for (int trial = 0; trial < 5; ++trial) {
            std::unique_ptr<Contour> ring(test::makeRing(test::randomWalk(rng, n, 3.0f)));
            const auto edges = ringEdges(*ring);
            const SelfCrossing plain = test::plainForms()->firstSelfCrossing(edges);
            const SelfCrossing indexed = firstSelfCrossing(edges);
            // Agreeing that a crossing exists is not enough: the ring is cut at the one reported,
            // so another choice of edges would give other pieces. The fields are compared even
            // when nothing was found.
            ASSERT_EQ(plain.found, indexed.found) << n;
            EXPECT_EQ(plain.later, indexed.later) << n;
            EXPECT_EQ(plain.earlier, indexed.earlier) << n;
            EXPECT_EQ(test::PointSnapshot({plain.at.x, plain.at.y, plain.at.z, 0}),
                      test::PointSnapshot({indexed.at.x, indexed.at.y, indexed.at.z, 0}));
        }
    }
}

TEST(FillBuilderIndexed, SplittingRandomWalksMatchesThePlainSearch) {
    std::mt19937 rng(11);
    for (int n : {30, 120, 400}) {
        const Points walk = test::randomWalk(rng, n, 4.0f);
        const Points source = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
        CursorList<Contour> lists[2];
        for (int k = 0; k < 2; ++k) {
            std::unique_ptr<Contour> src(test::makeRing(source));
            // The walk is handed over with its ownership, so each pass builds its own ring from
            // the same points.
            splitAndValidateRing(*src, std::unique_ptr<Contour>(test::makeRing(walk)), lists[k],
                                 false, k == 0 ? test::plainForms() : test::INDEXED_FORMS);
        }
        EXPECT_EQ(test::snapshot(lists[0]), test::snapshot(lists[1])) << n;
    }
}

// Every piece that a cut leaves is searched with the clean stretch the cut gives it and
// without: the search that skips the pairs within the stretch finds the same crossing.
TEST(FillBuilderIndexed, CleanStretchesOfACutChangeNoSearch) {
    std::mt19937 rng(5);
    int stretchesWalked = 0;
    for (int n : {12, 40, 150, 600}) {
        for (int trial = 0; trial < 4; ++trial) {
            std::unique_ptr<Contour> ring(test::makeRing(test::randomWalk(rng, n, 3.0f)));
            NodeRing nodes(*ring);
            SelfCrossingSearch search;
            std::vector<NodeEdge> full;
            std::vector<NodeEdge> skipping;
            std::vector<RingPiece> pending = {{nodes.start(), {}}};
            // The limit counts pieces searched, including those without a crossing, and so bounds
            // the work on a heavily tangled walk.
            for (int cuts = 0; !pending.empty() && cuts < 400; ++cuts) {
                const RingPiece piece = pending.back();
                pending.pop_back();
                const SelfCrossing plain = search.find(nodes, piece.start, full);
                const SelfCrossing sc = search.find(nodes, piece.start, skipping, piece.clean);
                ASSERT_EQ(plain.found, sc.found) << n;
                if (!sc.found) continue;
                ASSERT_EQ(plain.later, sc.later) << n;
                ASSERT_EQ(plain.earlier, sc.earlier) << n;
                EXPECT_EQ(test::PointSnapshot({plain.at.x, plain.at.y, plain.at.z, 0}),
                          test::PointSnapshot({sc.at.x, sc.at.y, sc.at.z, 0}));
                // Counts the searches in which the stretch has more than one edge and the crossing
                // lies beyond it, so that there were pairs to skip.
                if (piece.clean.edges > 1 && sc.later > piece.clean.edges) ++stretchesWalked;
                const CutPieces cut = cutAtCrossing(nodes, piece.start, sc, skipping);
                // The piece before the crossing is pushed last and so is searched next.
                pending.push_back(cut.after);
                pending.push_back(cut.before);
            }
        }
    }
    // Without this the test could pass with stretches that never spared a pair.
    EXPECT_GT(stretchesWalked, 20);
}

TEST(FillBuilderIndexed, TaggedCrossingsMatchThePlainInsertion) {
    std::mt19937 rng(3);
    struct Pair {
        Points a, b;
    };
    // The second pair are circles of radius 10 with centres 20.0001 apart, a near miss by a
    // ten-thousandth.
    std::vector<Pair> pairs = {
        {test::circle(0, 0, 10, 500, true), test::circle(3, 0, 10, 450, true)},
        {test::circle(0, 0, 10, 64, true), test::circle(20.0001f, 0, 10, 64, true)},
        {test::randomWalk(rng, 150, 3), test::randomWalk(rng, 150, 3)},
        {test::star(rng, 0, 0, 8, 80, 0.4f), test::star(rng, 1, 1, 8, 120, 0.4f)},
        // Crossings through vertices and along shared sides.
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 5}, {15, 0}, {20, 5}, {15, 10}}},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 0}, {15, 0}, {15, 10}, {5, 10}}},
    };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Insertion adds vertices to both rings, so each method needs its own pair.
        std::unique_ptr<Contour> pa(test::makeRing(pairs[i].a)), pb(test::makeRing(pairs[i].b));
        std::unique_ptr<Contour> ia(test::makeRing(pairs[i].a)), ib(test::makeRing(pairs[i].b));
        const int plain = insertTaggedCrossings(*pa, *pb, 40);
        const int indexed = insertTaggedCrossingsIndexed(*ia, *ib, 40);
        EXPECT_EQ(plain, indexed) << "pair " << i;
        CursorList<Contour> p, q;
        p.append(pa.release());
        p.append(pb.release());
        q.append(ia.release());
        q.append(ib.release());
        EXPECT_EQ(test::snapshot(p), test::snapshot(q)) << "pair " << i;
    }
}

TEST(FillBuilderIndexed, ParityThroughTheIndexMatchesTheFullTest) {
    std::mt19937 rng(5);
    std::vector<std::vector<Points>> lists;
    for (const test::ShapeSet& set : test::generatedShapes())
        lists.push_back(set.loops);
    // Axis-aligned loops on a whole grid: bisector rays run along grid lines and through
    // vertices.
    std::vector<Points> grid = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
    for (int i = 1; i < 9; i += 2)
        grid.push_back({{float(i), 1}, {float(i), 3}, {float(i + 1), 3}, {float(i + 1), 1}});
    // The bisector of the side from {2, 5} to {8, 5} is x = 5. It meets the notch at {5, 6}, runs
    // along a side of the small loop with i = 5, and passes through two corners of the diamond
    // added next, which lies outside the big square.
    grid.push_back({{2, 5}, {8, 5}, {8, 9}, {5, 6}, {2, 9}});
    grid.push_back({{5, -5}, {6, -4}, {5, -3}, {4, -4}});
    lists.push_back(grid);
    lists.push_back({test::randomWalk(rng, 300, 2), test::randomWalk(rng, 200, 2)});
    for (std::size_t i = 0; i < lists.size(); ++i) {
        auto list = listOf(lists[i]);
        // Built once, before any start moves: the index has to answer for the start a loop has
        // when it is tested.
        ParityIndex index(*list);
        for (const Contour& c : *list) {
            // Every start of every loop, so that every edge sends its rays once.
            Contour& turning = const_cast<Contour&>(c);
            Vertex* first = turning.start;
            int step = 0;
            // The body has to run before the check, since the start equals first at the outset. At
            // most 400 starts are tried on each loop.
            do {
                EXPECT_EQ(leftSideParity(*list, turning), index.test(turning))
                    << "list " << i << " step " << step;
                turning.start = turning.start->next;
                ++step;
            } while (turning.start != first && step < 400);
        }
    }
}

TEST(FillBuilderIndexed, ParityIndexForgetsRemovedLoops) {
    auto list = listOf({{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                        {{2, 2}, {2, 8}, {8, 8}, {8, 2}},
                        {{3, 3}, {7, 3}, {7, 7}, {3, 7}}});
    ParityIndex index(*list);
    auto second = list->begin();
    ++second;
    Contour* middle = second.get();
    // The index must forget the loop while it still exists; only then is it unlinked and deleted.
    // The innermost square is afterwards surrounded by one loop instead of two, so an index still
    // counting the middle one would answer differently from the full test.
    index.forget(*middle);
    list->remove(middle);
    delete middle;
    for (const Contour& c : *list)
        EXPECT_EQ(leftSideParity(*list, c), index.test(c));
}

// Only agreement is asked for, not any particular result. The third set is finite but huge: near
// 1e7 neighbouring floats are 1 apart, so a move of 0.5 cannot be represented there.
TEST(FillBuilderIndexed, CoordinatesThatAreNotFiniteGiveTheSameResult) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<Points>> sets = {
        {{{0, 0}, {10, 0}, {nan, 5}, {10, 10}, {0, 10}}, {{2, 2}, {2, 8}, {8, 8}, {8, 2}}},
        {{{0, 0}, {10, 0}, {10, inf}, {0, 10}}, test::circle(5, 5, 2, 40, false)},
        {{{0, 0}, {1e7f, 0}, {1e7f, 1e7f}, {0, 1e7f}}, test::circle(5, 5, 2, 40, false)},
    };
    for (std::size_t i = 0; i < sets.size(); ++i) {
        for (float d : {0.5f, -0.5f}) {
            auto a = listOf(sets[i]);
            auto b = listOf(sets[i]);
            CursorList<Contour> plain, indexed;
            FillBuilder(test::plainForms()).offsetContours(*a, plain, d);
            FillBuilder(test::INDEXED_FORMS).offsetContours(*b, indexed, d);
            EXPECT_EQ(test::snapshot(plain), test::snapshot(indexed)) << "set " << i << " d " << d;
        }
    }
}

} // namespace
} // namespace vek
