#include "geometry/EdgeGrid.hpp"
#include "geometry/WalkTree.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace vek {
namespace {

// Boxes of every shape the fill meets: short edges, long ones across the whole set, zero
// width or height, points, and sides that are not finite.
std::vector<EdgeBox> mixedBoxes(std::mt19937& rng, int n) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::uniform_real_distribution<float> at(-50, 50);
    std::uniform_real_distribution<float> size(0, 2);
    std::vector<EdgeBox> boxes;
    for (int i = 0; i < n; ++i) {
        const float x = at(rng), y = at(rng);
        switch (i % 10) {
        case 0:
            boxes.push_back({x, y, x, y});
            break;
        case 1:
            boxes.push_back({-60, y, 60, y + size(rng)});
            break;
        case 2:
            boxes.push_back({x, y, x, y + size(rng)});
            break;
        case 3:
            boxes.push_back({nan, nan, nan, nan});
            break;
        case 4:
            boxes.push_back({x, y, inf, y + 1});
            break;
        default:
            boxes.push_back({x, y, x + size(rng), y + size(rng)});
        }
    }
    return boxes;
}

bool mayMeet(const EdgeBox& a, const EdgeBox& b) {
    return !isFinite(a) || !isFinite(b) || boxesTouch(a, b);
}

TEST(EdgeGrid, AnswersHoldEveryBoxThatTouches) {
    std::mt19937 rng(1);
    const std::vector<EdgeBox> boxes = mixedBoxes(rng, 500);
    const EdgeGrid grid(boxes);
    std::vector<int> found;
    for (const EdgeBox& q : mixedBoxes(rng, 300)) {
        grid.candidates(q, found);
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        EXPECT_EQ(std::adjacent_find(found.begin(), found.end()), found.end());
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            if (mayMeet(q, boxes[i])) {
                EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << i;
            }
        }
    }
}

TEST(EdgeGrid, BoxesFiledOneByOneAreAnsweredOnlyOnceFiled) {
    std::mt19937 rng(2);
    const std::vector<EdgeBox> boxes = mixedBoxes(rng, 300);
    bool bounded = true;
    EdgeGrid grid(unionOf(boxes, bounded), static_cast<int>(boxes.size()), meanExtent(boxes));
    EXPECT_FALSE(bounded);
    std::vector<int> found;
    for (int k = 0; k < static_cast<int>(boxes.size()); ++k) {
        grid.candidates(boxes[k], found);
        for (int i : found)
            EXPECT_LT(i, k);
        for (int i = 0; i < k; ++i) {
            if (mayMeet(boxes[k], boxes[i])) {
                EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << k << " " << i;
            }
        }
        grid.insert(k, boxes[k]);
    }
}

TEST(EdgeGrid, BandAnswersHoldEveryBoxWithAPointInTheBand) {
    // The band y = 0.3·x + 2 ± 0.05 over x in [−40, 30].
    std::mt19937 rng(3);
    std::vector<EdgeBox> boxes = mixedBoxes(rng, 600);
    const EdgeGrid grid(boxes);
    std::vector<int> found;
    grid.candidatesInBand(
        -40, 30,
        [](double xa, double xb) {
            return std::pair(std::fmin(0.3 * xa, 0.3 * xb) + 2 - 0.05,
                             std::fmax(0.3 * xa, 0.3 * xb) + 2 + 0.05);
        },
        found);
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        const EdgeBox& b = boxes[i];
        if (!isFinite(b)) {
            EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i));
            continue;
        }
        // Does the box reach the band over [−40, 30]?
        const double x0 = std::fmax(b.minX, -40.0), x1 = std::fmin(b.maxX, 30.0);
        if (x0 > x1) continue;
        const double lo = std::fmin(0.3 * x0, 0.3 * x1) + 2 - 0.05;
        const double hi = std::fmax(0.3 * x0, 0.3 * x1) + 2 + 0.05;
        if (b.maxY < lo || b.minY > hi) continue;
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << i;
    }
}

// A walk files its edges one by one and asks before each which filed ones may touch it: the
// answer must be exactly what a test of every filed box gives, in rising order, whatever the
// cell size (cells far smaller and far larger than the boxes, and none at all), and a
// cleared grid must forget the last walk.
TEST(WalkTree, AnswersExactlyTheFiledBoxesThatMayTouch) {
    // Walks of several lengths one after another on the same tree: runs of every size
    // complete and are forgotten.
    std::mt19937 rng(4);
    WalkTree tree;
    for (int length : {400, 1, 0, 33, 130}) {
        tree.clear();
        const std::vector<EdgeBox> boxes = mixedBoxes(rng, length);
        std::vector<int> found;
        for (int k = 0; k < length; ++k) {
            std::vector<int> expected;
            for (int i = 0; i < k; ++i)
                if (mayMeet(boxes[k], boxes[i])) expected.push_back(i);
            tree.candidates(boxes[k], found);
            ASSERT_EQ(found, expected) << "walk of " << length << ", box " << k;
            tree.push(boxes[k]);
        }
        EXPECT_EQ(tree.size(), length);
    }
}

} // namespace
} // namespace vek
