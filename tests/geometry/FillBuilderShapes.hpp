#pragma once

// Generated contours for the tests that hold the indexed searches of the fill against their
// plain forms: star-shaped islands with deep notches, finely tessellated cylinders with
// holes and bosses, clusters of close holes, and random walks that cross themselves
// everywhere.

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "support/TestSupport.hpp"

#include <cmath>
#include <numbers>
#include <random>
#include <utility>
#include <vector>

namespace vek::test {

using Points = std::vector<std::pair<float, float>>;

inline Points circle(float cx, float cy, float r, int n, bool counterClockwise) {
    Points p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * (counterClockwise ? i : n - i) / n;
        p.emplace_back(static_cast<float>(cx + r * std::cos(a)),
                       static_cast<float>(cy + r * std::sin(a)));
    }
    return p;
}

// A counter-clockwise star round (cx, cy): radius r·(1 ± depth) at random.
inline Points star(std::mt19937& rng, float cx, float cy, float r, int n, float depth) {
    std::uniform_real_distribution<float> wobble(1 - depth, 1 + depth);
    Points p;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const float k = r * wobble(rng);
        p.emplace_back(static_cast<float>(cx + k * std::cos(a)),
                       static_cast<float>(cy + k * std::sin(a)));
    }
    return p;
}

// A closed random walk of n steps (it crosses itself many times).
inline Points randomWalk(std::mt19937& rng, int n, float step) {
    std::uniform_real_distribution<float> d(-step, step);
    Points p;
    float x = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        p.emplace_back(x, y);
        x += d(rng);
        y += d(rng);
    }
    return p;
}

inline Contour* loopOf(const Points& points, int classification) {
    Contour* c = makeRing(points);
    c->classification = classification;
    return c;
}

inline void reverseInPlace(Points& p) {
    std::vector<std::pair<float, float>> r(p.rbegin(), p.rend());
    p = std::move(r);
}

// Named slice-contour sets: each a list of oriented loops (islands counter-clockwise,
// holes clockwise).
struct ShapeSet {
    const char* name;
    std::vector<Points> loops;
};

inline std::vector<ShapeSet> generatedShapes() {
    std::mt19937 rng(20240611);
    std::vector<ShapeSet> sets;
    for (int k = 0; k < 3; ++k)
        sets.push_back({"star", {star(rng, 0, 0, 10, 40 + 40 * k, 0.12f)}});
    // Spikes narrower than the offset: their moved edges reach back over the source.
    sets.push_back({"jagged_star", {star(rng, 0, 0, 10, 100, 0.35f)}});
    sets.push_back(
        {"fine_cylinder_with_hole", {circle(0, 0, 10, 3000, true), circle(0, 0, 4, 2000, false)}});
    sets.push_back({"cylinder_with_bosses_in_holes",
                    {circle(0, 0, 20, 1200, true), circle(-8, 0, 4, 400, false),
                     circle(-8, 0, 3.2f, 300, true), circle(8, 0, 4, 400, false),
                     circle(8, 0, 3.2f, 300, true)}});
    {
        ShapeSet holes{"plate_with_close_holes", {{{0, 0}, {30, 0}, {30, 20}, {0, 20}}}};
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 3; ++j)
                holes.loops.push_back(circle(3 + 5.6f * i, 4 + 6 * j, 2.5f, 24 + 4 * i, false));
        sets.push_back(holes);
    }
    {
        Points notched = star(rng, 0, 0, 12, 90, 0.5f);
        Points hole = star(rng, 0, 0, 3, 40, 0.3f);
        reverseInPlace(hole);
        sets.push_back({"notched_island_with_rough_hole", {notched, hole}});
    }
    sets.push_back({"islands_side_by_side",
                    {star(rng, 0, 0, 5, 50, 0.2f), star(rng, 10.6f, 0, 5, 50, 0.2f),
                     star(rng, 5.3f, 9, 5, 50, 0.2f)}});
    return sets;
}

} // namespace vek::test
