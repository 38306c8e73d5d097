#include "geometry/RasterRoads.hpp"

#include "geometry/Primitives.hpp"

#include "geometry/FillBuilderSnapshot.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vek {
namespace {

void link(Vertex* a, Vertex* b) {
    a->next = b;
    b->prev = a;
}

std::vector<Vertex*> chainOf(const Path& p) {
    std::vector<Vertex*> out;
    for (Vertex* v = p.head; v != nullptr; v = v->next)
        out.push_back(v);
    return out;
}

// Two lines of two crossings each: line 2 at y = 0 and line 3 at y = 1 (x 0 and 10), with
// a joining run from line 2's left crossing up to line 3's left crossing.
struct TwoLines {
    VertexPool pool;
    CrossingTable table{test::INDEXED_FORMS};
    Vertex* right2 = pool.make(10, 0, 0);
    Vertex* left2 = pool.make(0, 0, 0);
    Vertex* right3 = pool.make(10, 1, 0);
    Vertex* left3 = pool.make(0, 1, 0);
    Vertex* runStep = pool.make(-0.5f, 0.5f, 0);

    TwoLines() {
        link(left2, runStep);
        link(runStep, left3);
        table.add(2, left2);
        table.add(2, right2);
        table.add(3, right3);
        table.add(3, left3);
        table.add(1, pool.make(5, -1, 0)); // line 1 is never laid
        table.finish();
    }
};

TEST(RasterRoads, ContinuousRoadsAlternateAndFollowTheirRuns) {
    TwoLines t;
    float a = 0, b = 0;
    const auto roads = layRoads(t.table, {true, false, true}, a, b);
    ASSERT_EQ(roads.size(), 2u);
    // Line 2 (turn 1, cos θ ≥ 0) runs towards smaller x, line 3 back.
    EXPECT_EQ(roads[0].vertex, t.right2);
    EXPECT_TRUE(roads[0].head);
    EXPECT_EQ(roads[1].vertex, t.left3);
    EXPECT_FALSE(roads[1].head); // its run leads into it
    EXPECT_FLOAT_EQ(a, distance2D(*t.left2, *t.runStep));
    EXPECT_FLOAT_EQ(b, 20.0f);
    CursorList<Path> out;
    const PathMending m = collectPaths(roads, out, t.pool);
    ASSERT_EQ(out.count(), 1);
    EXPECT_EQ(chainOf(*out.front()),
              (std::vector<Vertex*>{t.right2, t.left2, t.runStep, t.left3, t.right3}));
    EXPECT_EQ(m.lostRoads, 0);
    EXPECT_EQ(m.sharedLinks, 0);
}

TEST(RasterRoads, SeparateRoadsAreCutFromTheirRuns) {
    for (bool zigzag : {false, true}) {
        TwoLines t;
        float a = 0, b = 0;
        const auto roads = layRoads(t.table, {false, zigzag, false}, a, b);
        // The run leaving line 2 is still counted in lengthA.
        EXPECT_FLOAT_EQ(a, distance2D(*t.left2, *t.runStep));
        CursorList<Path> out;
        collectPaths(roads, out, t.pool);
        ASSERT_EQ(out.count(), 2);
        // cos θ < 0: line 2 runs towards larger x; line 3 the same way unless zigzag.
        EXPECT_EQ(chainOf(*out.front()), (std::vector<Vertex*>{t.left2, t.right2}));
        const std::vector<Vertex*> second = chainOf(*out.back());
        EXPECT_EQ(second, zigzag ? (std::vector<Vertex*>{t.right3, t.left3})
                                 : (std::vector<Vertex*>{t.left3, t.right3}));
    }
}

TEST(RasterRoads, LoneCrossingAndPairAtOnePointMakeNoRoad) {
    VertexPool pool;
    CrossingTable table(test::plainForms());
    table.add(2, pool.make(3, 0, 0));
    table.add(2, pool.make(3.00005f, 0, 0)); // the same point: no road
    table.add(3, pool.make(1, 1, 0));
    table.add(3, pool.make(9, 1, 0));
    table.add(3, pool.make(12, 1, 0)); // pairs (12, 9); 1 is left over
    table.finish();
    float a = 0, b = 0;
    const auto roads = layRoads(table, {true, false, true}, a, b);
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_FLOAT_EQ(b, 3.0f);
}

TEST(RasterRoads, RoadWhoseRunComesFromNowhereStartsItsOwnPath) {
    // The run into line 3's road starts at a lone crossing that no road reaches: without a
    // path of its own, that road (and everything after it) would be lost.
    VertexPool pool;
    Vertex* a = pool.make(10, 0, 0);
    Vertex* b = pool.make(0, 0, 0);
    Vertex* lone = pool.make(-1, 0.5f, 0);
    Vertex* c = pool.make(0, 1, 0);
    Vertex* d = pool.make(10, 1, 0);
    link(a, b);
    link(lone, c);
    link(c, d);
    CursorList<Path> out;
    const PathMending m = collectPaths({{a, true}, {c, false}}, out, pool);
    ASSERT_EQ(out.count(), 2);
    EXPECT_EQ(chainOf(*out.front()), (std::vector<Vertex*>{a, b}));
    EXPECT_EQ(chainOf(*out.back()), (std::vector<Vertex*>{c, d}));
    EXPECT_EQ(c->prev, nullptr);
    EXPECT_EQ(m.lostRoads, 1);
}

TEST(RasterRoads, TwoPathsLeadingIntoOneVertexEachKeepTheirLink) {
    VertexPool pool;
    Vertex* a = pool.make(10, 0, 0);
    Vertex* b = pool.make(0, 0, 0);
    Vertex* x = pool.make(0, 1, 0);
    Vertex* y = pool.make(10, 1, 0);
    Vertex* c = pool.make(-5, 1, 0);
    link(a, b);
    link(b, x);
    link(x, y);
    c->next = x; // a second link into x
    CursorList<Path> out;
    const PathMending m = collectPaths({{a, true}, {c, true}}, out, pool);
    ASSERT_EQ(out.count(), 2);
    EXPECT_EQ(chainOf(*out.front()), (std::vector<Vertex*>{a, b, x, y}));
    const std::vector<Vertex*> second = chainOf(*out.back());
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0], c);
    EXPECT_NE(second[1], x);
    EXPECT_EQ(second[1]->x, x->x);
    EXPECT_EQ(second[1]->y, x->y);
    EXPECT_EQ(m.sharedLinks, 1);
}

} // namespace
} // namespace vek
