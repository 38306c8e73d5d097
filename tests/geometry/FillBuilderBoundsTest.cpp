#include "geometry/FillBuilder.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/FillBuilderShapes.hpp"
#include "geometry/FillBuilderSnapshot.hpp"
#include "geometry/LoopBounds.hpp"
#include "geometry/RasterBuilder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Offset loops stay where the material is: a loop moved into the material lies within the
// box of its sources, one moved out of it no further than the distance, and nothing a fill
// lays leaves the box of the slice contours.

namespace vek {
namespace {

using test::Points;

std::unique_ptr<CursorList<Contour>> listOf(const std::vector<Points>& loops) {
    auto list = std::make_unique<CursorList<Contour>>();
    for (const Points& p : loops) {
        Contour* c = test::makeRing(p);
        c->classification = isCounterClockwise(c) ? CLASS_MATERIAL : CLASS_HOLE;
        list->append(c);
    }
    return list;
}

// Three blocks 0.1188 mm wide at the edge of a thin-walled box (one layer of a real part),
// each narrower than a road: their offset edges are too short to meet, and the raw ring
// leaves a small loop turned inside out in x and y that keeps the block's orientation and
// encloses it without touching it.
const std::vector<Points> THIN_BLOCKS = {
    {{0, 2.6879f}, {0.1188f, 2.6879f}, {0.1188f, 2.9932f}, {0, 2.9932f}},
    {{0, 3.3897f}, {0.1188f, 3.3897f}, {0.1188f, 3.7411f}, {0, 3.7411f}},
    {{0, 4.4076f}, {0, 4.0487f}, {0.1188f, 4.0487f}, {0.1188f, 4.4076f}},
};

Points reversed(Points p) {
    test::reverseInPlace(p);
    return p;
}

PlanarBox boxOfList(const CursorList<Contour>& list) {
    return closedContoursBox(list);
}

TEST(FillBuilderBounds, BlocksNarrowerThanARoadGetNoPassAndNoRegion) {
    const float halfRoad = 0.254f;
    const float regionInset = halfRoad + RASTER_INSET_WITH_CONTOUR * 0.508f;
    for (const FillForms* search : {test::plainForms(), test::INDEXED_FORMS}) {
        for (float d : {halfRoad, regionInset}) {
            SCOPED_TRACE(testing::Message() << "d " << d);
            auto all = listOf(THIN_BLOCKS);
            CursorList<Contour> passes;
            FillBuilder(search).offsetContours(*all, passes, d);
            EXPECT_TRUE(passes.empty()) << "all three blocks";
            for (const Points& block : THIN_BLOCKS) {
                auto one = listOf({block});
                CursorList<Contour> pass;
                FillBuilder(search).offsetContours(*one, pass, d);
                EXPECT_TRUE(pass.empty()) << "one block";
            }
        }
    }
}

// The mirror for a hole: a slot narrower than the raft margin, grown outwards round an
// island (the support outline), leaves no loop round the slot.
TEST(FillBuilderBounds, SlotNarrowerThanTheMarginLeavesNoHoleInTheOutline) {
    const Points plate = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    const Points slot = reversed({{0, 0}, {0.1188f, 0}, {0.1188f, 0.3053f}, {0, 0.3053f}});
    for (const FillForms* search : {test::plainForms(), test::INDEXED_FORMS}) {
        auto source = listOf({plate, slot});
        CursorList<Contour> outline;
        FillBuilder(search).offsetContours(*source, outline, -1.27f);
        ASSERT_EQ(outline.count(), 1);
        EXPECT_EQ(outline.front()->classification, CLASS_MATERIAL);
    }
}

// Where the loops are right the rule drops nothing: a hole grows, an island shrinks, both
// stay, and the hole's loop still encloses the hole.
TEST(FillBuilderBounds, HoleAndIslandOfOrdinarySizeKeepTheirLoops) {
    const Points plate = {{0, 0}, {20, 0}, {20, 10}, {0, 10}};
    const Points hole = reversed({{8, 3}, {12, 3}, {12, 7}, {8, 7}});
    auto source = listOf({plate, hole});
    CursorList<Contour> passes;
    FillBuilder().offsetContours(*source, passes, 0.254f);
    ASSERT_EQ(passes.count(), 2);
    const Contour& round = *passes.back();
    EXPECT_EQ(round.classification, CLASS_HOLE);
    float minX, maxX, minY, maxY;
    boundingBox(&round, minX, maxX, minY, maxY);
    EXPECT_LE(minX, 8 - 0.25f);
    EXPECT_GE(maxX, 12 + 0.25f);
}

// A layer whose only contour runs clockwise has no material: its hole grows round the
// whole layer, outside the part, and no pass may follow it there — also far from the
// origin, where a slack relative to the coordinates would let a road width through.
TEST(FillBuilderBounds, LoneHoleGetsNoPassRoundTheLayer) {
    for (float at : {0.0f, 2900.0f}) {
        const Points hole = reversed({{at, at}, {at + 40, at}, {at + 40, at + 20}, {at, at + 20}});
        auto source = listOf({hole});
        CursorList<Contour> passes;
        FillBuilder().offsetContours(*source, passes, 0.254f);
        EXPECT_TRUE(passes.empty()) << "at " << at;
    }
}

// A road far wider than the part: the islands turn inside out and the holes grow beyond
// the part. Nothing is kept, whatever the shape and the search.
TEST(FillBuilderBounds, DistanceFarBeyondThePartKeepsNoLoop) {
    for (const test::ShapeSet& set : test::generatedShapes()) {
        if (std::string(set.name) == "fine_cylinder_with_hole") continue; // slow, nothing new
        for (const FillForms* search : {test::plainForms(), test::INDEXED_FORMS}) {
            auto source = listOf(set.loops);
            CursorList<Contour> passes;
            FillBuilder(search).offsetContours(*source, passes, 5e5f);
            EXPECT_TRUE(passes.empty()) << set.name << ": " << passes.count() << " loops";
        }
    }
}

// Every loop of every generated shape, at distances in and out of the material, lies
// within the sources' box (grown by the distance when it moves out).
TEST(FillBuilderBounds, LoopsStayWithinTheBoxOfTheirSources) {
    for (const test::ShapeSet& set : test::generatedShapes()) {
        for (float d : {0.25f, 0.9f, 2.2f, 7.0f, -0.8f, -1.27f}) {
            auto source = listOf(set.loops);
            const PlanarBox sources = boxOfList(*source);
            CursorList<Contour> passes;
            FillBuilder().offsetContours(*source, passes, d);
            const PlanarBox allowed = sources.grown(d < 0 ? -d : 0).withSlack(LOOP_RELATIVE_SLACK);
            for (const Contour& c : passes)
                for (const auto& [x, y] : test::ringPoints(c))
                    ASSERT_TRUE(allowed.holds(x, y))
                        << set.name << " d " << d << ": (" << x << ", " << y << ")";
        }
    }
}

TEST(FillBuilderBounds, DroppingKeepsLoopsAndPathsInsideAndOpenChains) {
    CursorList<Contour> loops;
    loops.append(test::makeRing({{0, 0}, {1, 0}, {1, 1}}));
    loops.append(test::makeRing({{0, 0}, {3, 0}, {3, 1}}));
    Contour* open = test::makeRing({{0, 0}, {9, 0}, {9, 9}});
    open->isOpen = true;
    loops.append(open);
    loops.append(test::makeRing({{0, 0}, {std::nanf(""), 0}, {1, 1}}));
    const PlanarBox box{-0.5f, 2, -0.5f, 2};
    EXPECT_EQ(dropLoopsOutside(loops, box), 2);
    ASSERT_EQ(loops.count(), 2);
    EXPECT_EQ(test::ringPoints(*loops.front()).size(), 3u);
    EXPECT_TRUE(loops.back()->isOpen);

    CursorList<Path> paths;
    paths.append(new Path(test::makeChain({{0, 0}, {1, 1}})));
    paths.append(new Path(test::makeChain({{0, 0}, {1, 1}, {2.5f, 1}})));
    EXPECT_EQ(dropPathsOutside(paths, box), 1);
    EXPECT_EQ(paths.count(), 1);
}

// The raster of a fill lies within the slice contours' box, for every generated shape.
TEST(FillBuilderBounds, WholeLayerFillStaysWithinTheSliceContours) {
    for (const test::ShapeSet& set : test::generatedShapes()) {
        Layer layer;
        layer.params.setContourWidth(0.508f);
        layer.params.setRasterWidth(0.508f);
        layer.params.setBaseAngle(0.3f);
        layer.params.setContinuousRaster(true);
        for (const Points& p : set.loops) {
            Contour* c = test::makeRing(p);
            c->classification = isCounterClockwise(c) ? CLASS_MATERIAL : CLASS_HOLE;
            layer.contours.append(c);
        }
        const PlanarBox allowed =
            closedContoursBox(layer.contours).withSlack(RASTER_RELATIVE_SLACK);
        RasterBuilder raster;
        fillLayer(layer, raster);
        for (const Path& p : layer.rasterPaths)
            for (const Vertex* v = p.head; v != nullptr; v = v->next)
                ASSERT_TRUE(allowed.holds(v->x, v->y)) << set.name;
        EXPECT_FALSE(layer.rasterPaths.empty()) << set.name;
    }
}

} // namespace
} // namespace vek
