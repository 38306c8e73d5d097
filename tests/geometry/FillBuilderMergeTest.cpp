#include "geometry/FillBuilder.hpp"

#include "geometry/ContourOps.hpp"
#include "geometry/FillBuilderSnapshot.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vek {
namespace {

using Points = std::vector<std::pair<float, float>>;

int positiveTags(const Contour& c) {
    int n = 0;
    for (Vertex* v = c.start; v != nullptr; v = v->next == c.start ? nullptr : v->next)
        if (v->tag > 0) ++n;
    return n;
}

class FillBuilderMerge : public ::testing::TestWithParam<const FillForms*> {
  protected:
    FillBuilder fill{GetParam()};
};

TEST_P(FillBuilderMerge, OverlappingSquaresBecomeTheirUnion) {
    CursorList<Contour> list;
    list.append(test::makeRing({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    list.append(test::makeRing({{5, 5}, {15, 5}, {15, 15}, {5, 15}}));
    fill.mergePasses(list);
    ASSERT_EQ(list.count(), 1);
    const Contour& u = *list.front();
    EXPECT_EQ(u.vertexCount(), 8);
    EXPECT_NEAR(signedArea(&u), -175.0f, 1e-3f);
    EXPECT_EQ(positiveTags(u), 0);
}

TEST_P(FillBuilderMerge, ContourWhoseTagLostItsPartnerEndsTheSpliceAndStays) {
    // A tag whose partner was never inserted: the contour can be spliced with nothing and
    // must not be picked again and again.
    CursorList<Contour> list;
    Contour* lonely = test::makeRing({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    lonely->start->next->tag = 1000;
    list.append(lonely);
    list.append(test::makeRing({{10, 0}, {14, 0}, {14, 4}, {10, 4}}));
    fill.mergePasses(list);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(positiveTags(*list.front()), 1);
}

TEST_P(FillBuilderMerge, CrossingAtAVertexLeavesAnUnmatchedTagAndStillEnds) {
    // The diamond's left corner lies on the square's right side: the crossing vertices fall
    // on edge ends, where one of each pair cannot be inserted.
    CursorList<Contour> list;
    list.append(test::makeRing({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    list.append(test::makeRing({{10, 5}, {15, 0}, {20, 5}, {15, 10}}));
    list.append(test::makeRing({{2, 2}, {2, 8}, {8, 8}, {8, 2}})); // a hole
    fill.mergePasses(list);
    EXPECT_GE(list.count(), 2);
}

TEST_P(FillBuilderMerge, LoopsThatBoundNoMaterialAreDropped) {
    CursorList<Contour> list;
    list.append(test::makeRing({{0, 0}, {10, 0}, {10, 10}, {0, 10}})); // island
    list.append(test::makeRing({{2, 2}, {2, 8}, {8, 8}, {8, 2}}));     // hole inside it
    list.append(test::makeRing({{20, 0}, {20, 5}, {25, 5}, {25, 0}})); // hole in nothing
    fill.mergePasses(list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(test::ringPoints(*list.back()), (Points{{2, 2}, {2, 8}, {8, 8}, {8, 2}}));
}

TEST_P(FillBuilderMerge, UndecidedLoopIsTurnedOnceAndTestedAgain) {
    // A zero-length first edge has no bisector: the first test is undecided, the loop is
    // turned to its next vertex and decided there. With two such edges in a row it stays
    // undecided and is kept, even though it bounds no material.
    struct Case {
        std::string name;
        Points ring;
        int kept;
        std::pair<float, float> start;
    };
    const std::vector<Case> cases = {
        {"decided_after_one_turn", {{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}}, 1, {0, 0}},
        {"undecided_twice_is_kept",
         {{0, 0}, {0, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 0}},
         1,
         {0, 0}},
        {"decided_outside_after_one_turn", {{0, 0}, {0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0, {}},
    };
    for (const Case& c : cases) {
        CursorList<Contour> list;
        Contour* loop = test::makeRing(c.ring);
        Vertex* second = loop->start->next;
        list.append(loop);
        fill.mergePasses(list);
        ASSERT_EQ(list.count(), c.kept) << c.name;
        if (c.kept == 1) {
            EXPECT_EQ(list.front()->start, second) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothSearches, FillBuilderMerge,
                         ::testing::Values(test::plainForms(), test::INDEXED_FORMS),
                         [](const auto& info) {
                             return info.param != nullptr ? "Plain" : "Indexed";
                         });

} // namespace
} // namespace vek
