// The indexed slicer against the plain one: the same layers, contours, vertices (bit for
// bit), classification and messages, whatever the thread count.

#include "model/Slicer.hpp"
#include "reference/SlicerReference.hpp"

#include "base/KindDefaults.hpp"
#include "model/CutPointIndex.hpp"
#include "model/FacetSweep.hpp"
#include "model/SlicerTestMeshes.hpp"
#include "model/StlReader.hpp"
#include "model/ctrlSolido.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::addBox;
using test::addFacet;
using test::addPrism;
using test::addSphere;
using test::Point3;
using test::PrismSpec;
using test::RecordingReporter;

struct SliceRun {
    std::unique_ptr<Solid> solid;
    SliceOutcome outcome = SliceOutcome::Done;
    std::vector<std::string> messages; // "layer: text"
};

SliceRun slice(const std::function<void(Solid&)>& build, SlicerOptions options) {
    SliceRun run;
    run.solid = std::make_unique<Solid>();
    build(*run.solid);
    RecordingReporter reporter;
    run.outcome = Slicer(ProcessKind::Fdm, reporter, options).sliceUniform(*run.solid);
    for (const auto& e : reporter.entries)
        run.messages.push_back(std::to_string(e.layer) + ": " + e.message.text);
    return run;
}

// Slices with the plain form and with the indexed form on 1, 2 and 3 threads; every
// indexed run must equal the plain one.
void expectSameAsPlain(const std::string& name, const std::function<void(Solid&)>& build) {
    const SliceRun plain = slice(build, {&reference::sliceForms(), 1});
    for (int threads : {1, 2, 3}) {
        const SliceRun fast = slice(build, {nullptr, threads});
        EXPECT_EQ(fast.outcome, plain.outcome) << name;
        EXPECT_EQ(fast.messages, plain.messages) << name;
        EXPECT_EQ(test::stackDifferences(plain.solid->layers, fast.solid->layers), "")
            << name << ", " << threads << " threads";
    }
}

// Heights of a uniform plan from 0, as the planner accumulates them.
std::vector<float> planHeights(float t, int n) {
    std::vector<float> z{0.0f};
    for (int i = 0; i < n; ++i)
        z.push_back(z.back() + t);
    return z;
}

std::vector<std::pair<float, float>> regularPolygon(int n, float r, float cx, float cy) {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * 3.141592653589793 * i / n;
        p.emplace_back(cx + static_cast<float>(r * std::cos(a)),
                       cy + static_cast<float>(r * std::sin(a)));
    }
    return p;
}

void prepare(Solid& s, float thickness) {
    test::updateBox(s);
    applyKindDefaults(s.params, ProcessKind::Fdm, ParamsOwner::Solid);
    s.params.setLayerThickness(thickness);
}

// Moves every vertex of every facet by its own small offset, up to `amount` mm on each
// axis: shared corners then agree only within (or just outside) the point tolerance.
void jitter(Solid& s, float amount, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> d(-amount, amount);
    for (Facet& f : s.facets)
        for (Vector3& p : f.v)
            p.set(p.x + d(rng), p.y + d(rng), p.z);
}

TEST(SlicerDifferential, GeneratedMeshes) {
    struct Case {
        std::string name;
        std::function<void(Solid&)> build;
    };
    const std::vector<Case> cases = {
        {"sphere",
         [](Solid& s) {
             addSphere(s, {10, 10, 10}, 10, 40, 64);
             prepare(s, 0.254f);
         }},
        {"box with cavity",
         [](Solid& s) {
             addBox(s, {0, 0, 0}, {10, 10, 10});
             addBox(s, {3, 3, 3}, {7, 7, 7}, true);
             prepare(s, 0.5f);
         }},
        {"prism with bands on the cutting planes",
         [](Solid& s) {
             PrismSpec p;
             p.polygon = regularPolygon(37, 5, 6, 6);
             p.levels = planHeights(0.254f, 20);
             addPrism(s, p);
             PrismSpec hole = p;
             hole.polygon = regularPolygon(11, 2, 6, 6);
             hole.inward = true;
             addPrism(s, hole);
             prepare(s, 0.254f);
         }},
        {"jittered prism, corners apart by about the tolerance",
         [](Solid& s) {
             PrismSpec p;
             p.polygon = regularPolygon(53, 5, 6, 6);
             p.levels = planHeights(0.254f, 12);
             addPrism(s, p);
             jitter(s, 0.00009f, 7);
             prepare(s, 0.254f);
         }},
        {"grid of islands",
         [](Solid& s) {
             for (int i = 0; i < 8; ++i)
                 for (int j = 0; j < 8; ++j)
                     addBox(s, {i * 3.0f, j * 3.0f, 0}, {i * 3.0f + 2, j * 3.0f + 2, 2.0f + i});
             prepare(s, 0.254f);
         }},
        {"wall folded within the tolerance, chained again along its mesh edges",
         [](Solid& s) {
             PrismSpec p;
             p.polygon = {{0, 0},           {1, 0}, {0.9998f, 0.00005f}, {1.00003f, 0.00008f},
                          {1.00003f, 1.0f}, {0, 1}};
             p.levels = planHeights(0.254f, 4);
             addPrism(s, p);
             prepare(s, 0.254f);
         }},
        {"open sphere",
         [](Solid& s) {
             addSphere(s, {5, 5, 5}, 5, 20, 24);
             // Drop one facet: open contours in the layers that cross it.
             if (s.facets.size() >= 97) s.facets.erase(s.facets.begin() + 96);
             prepare(s, 0.254f);
         }},
    };
    for (const Case& c : cases)
        expectSameAsPlain(c.name, c.build);
}

TEST(SlicerDifferential, TriangleSoupOnTheCuttingPlanes) {
    // Random triangles with corners on a half-millimetre grid, cut every half millimetre:
    // vertices and edges on the planes, repeated and crossing segments, zero-length touches,
    // chains that branch and stay open.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        auto build = [seed](Solid& s) {
            std::mt19937 rng(seed);
            std::uniform_int_distribution<int> xy(0, 8);
            std::uniform_int_distribution<int> z(0, 6);
            auto corner = [&] { return Point3{xy(rng) * 0.5f, xy(rng) * 0.5f, z(rng) * 0.5f}; };
            for (int i = 0; i < 300; ++i)
                addFacet(s, corner(), corner(), corner());
            prepare(s, 0.5f);
        };
        expectSameAsPlain("soup " + std::to_string(seed), build);
    }
}

// The plain chaining costs about n² point comparisons for a layer of n cut points. A
// model whose whole stack would exceed this budget is compared on every k-th layer.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr double kPlainBudget = 2e7;
#else
constexpr double kPlainBudget = 3e8;
#endif

// Loads, scales and places a model as the slice command does and plans its stack (tall
// parts, a model in metres read as mm, get about 300 layers), keeping every `stride`-th
// layer.
void loadAndPlan(const std::filesystem::path& path, Solid& s, int stride) {
    if (!loadStl(path, s).ok()) return;
    EXPECT_TRUE(applyShrinkage(s, true));
    placeAtOrigin(s, 0, 0, 0);
    applyKindDefaults(s.params, ProcessKind::Fdm, ParamsOwner::Solid);
    const float height = s.box.maxZ - s.box.minZ;
    s.params.setLayerThickness(height > 254.0f ? height / 300.0f : 0.254f);
    SilentReporter quiet;
    ASSERT_TRUE(Slicer(ProcessKind::Fdm, quiet)
                    .planUniformLayers(s.layers, s.params, s.box.minZ, s.box.maxZ));
    int k = 0;
    for (auto it = s.layers.begin(); it != s.layers.end();) {
        Layer* layer = it.get();
        ++it;
        if (k++ % stride != 0) {
            s.layers.remove(layer);
            delete layer;
        }
    }
}

// The stride that keeps the plain chaining of the model within the budget, from the
// number of facets that reach each layer (about half its cut points).
int strideWithinBudget(const std::filesystem::path& path) {
    Solid s;
    loadAndPlan(path, s, 1);
    std::vector<float> heights;
    for (const Layer& l : s.layers)
        heights.push_back(l.z);
    const FacetSweep sweep(s.facets, heights, 1);
    double cost = 0;
    sweep.walkChunk(0, [&](std::size_t, std::span<const std::uint32_t> reaching) {
        const double n = 2.0 * static_cast<double>(reaching.size());
        cost += n * n;
    });
    return std::max(1, static_cast<int>(std::ceil(cost / kPlainBudget)));
}

TEST(SlicerDifferential, EveryModelOfTheLibrary) {
    if (!test::haveModels()) GTEST_SKIP() << "no model library";
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::modelsDir())) {
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
        if (ext != ".stl") continue;
        const std::filesystem::path path = entry.path();
        const int stride = strideWithinBudget(path);
        auto run = [&](SlicerOptions options, RecordingReporter& reporter) {
            auto s = std::make_unique<Solid>();
            loadAndPlan(path, *s, stride);
            Slicer slicer(ProcessKind::Fdm, reporter, options);
            slicer.cutLayers(s->layers, s->facets);
            slicer.chainContours(s->layers, s->facets);
            slicer.classifyContours(s->layers);
            return s;
        };
        RecordingReporter plainMessages, fastMessages;
        const auto plain = run({&reference::sliceForms(), 1}, plainMessages);
        const auto fast = run({nullptr, 2}, fastMessages);
        const std::string name =
            path.filename().string() + " every " + std::to_string(stride) + " layer(s)";
        EXPECT_EQ(test::stackDifferences(plain->layers, fast->layers), "") << name;
        ASSERT_EQ(fastMessages.entries.size(), plainMessages.entries.size()) << name;
        for (std::size_t i = 0; i < plainMessages.entries.size(); ++i) {
            EXPECT_EQ(fastMessages.entries[i].message.text, plainMessages.entries[i].message.text)
                << name;
            EXPECT_EQ(fastMessages.entries[i].layer, plainMessages.entries[i].layer) << name;
        }
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

// The grid index answers every query as the linear scan from the head of the list does,
// with points near cell borders and the tolerance, and with points removed on the way.
TEST(CutPointIndex, FindsTheFirstEqualPointAsTheLinearScanDoes) {
    std::mt19937 rng(3);
    // Coordinates cluster on a few cell borders of the grid, on both sides of zero and far
    // from it, and stray off them by amounts around the tolerance.
    const auto cellSize = static_cast<float>(CutPointIndex::CELL_SIZE);
    std::uniform_int_distribution<int> cell(-3, 3);
    std::uniform_int_distribution<int> base(0, 2);
    std::uniform_real_distribution<float> off(-0.0002f, 0.0002f);
    const float bases[] = {0.0f, 100.0f, -37.5f};
    auto coordinate = [&] { return bases[base(rng)] + cell(rng) * cellSize + off(rng); };
    CursorList<Vertex> list;
    std::vector<Vertex*> points;
    std::vector<CutEnd> ends;
    for (int i = 0; i < 400; ++i) {
        auto* v = new Vertex(coordinate(), coordinate());
        list.append(v);
        points.push_back(v);
        ends.push_back({v->x, v->y, v->z});
    }
    CutPointIndex index(ends);
    std::uniform_int_distribution<int> pick(0, 399);
    for (int round = 0; round < 2000; ++round) {
        const Vertex q(coordinate(), coordinate());
        const Vertex* expected = list.findEqual(q);
        const std::ptrdiff_t found = index.findFirstEqual(q);
        ASSERT_EQ(found < 0 ? nullptr : points[static_cast<std::size_t>(found)], expected);
        // Every equal point at once: the points the list holds equal to q, in list order.
        std::vector<std::uint32_t> all;
        index.findAllEqual(q.x, q.y, all);
        std::vector<std::uint32_t> scanned;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (index.holds(i) && points[i]->equal(q))
                scanned.push_back(static_cast<std::uint32_t>(i));
        ASSERT_EQ(all, scanned);
        // The same question asked at an end, held or removed: the cell the index gave the
        // end, and the neighbours it marked as in reach, must hold every equal point.
        const auto e = static_cast<std::size_t>(pick(rng));
        index.findAllEqualToEnd(e, all);
        std::vector<std::uint32_t> atEnd;
        index.findAllEqual(ends[e].x, ends[e].y, atEnd);
        ASSERT_EQ(all, atEnd) << "end " << e;
        scanned.clear();
        for (std::size_t i = 0; i < points.size(); ++i)
            if (index.holds(i) && points[i]->equal(*points[e]))
                scanned.push_back(static_cast<std::uint32_t>(i));
        ASSERT_EQ(atEnd, scanned) << "end " << e;
        if (round % 5 == 0) {
            const auto i = static_cast<std::size_t>(pick(rng));
            list.remove(points[i]);
            index.remove(i);
        }
    }
    // The list gave up its points one by one; delete them here.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!index.holds(i)) delete points[i];
}

// Ends of an open mesh, or far apart, fill more cells than half their number: the table
// grows (here from a table with as many slots as cells), and every end is still found.
TEST(CutPointIndex, EndsInAsManyCellsAsThereAreEndsAreAllFound) {
    std::vector<CutEnd> ends;
    for (int i = 0; i < 1024; ++i)
        ends.push_back({0.37f * static_cast<float>(i), -0.21f * static_cast<float>(i % 97), 0});
    CutPointIndex index(ends);
    std::vector<std::uint32_t> all;
    for (std::uint32_t i = 0; i < ends.size(); ++i) {
        index.findAllEqual(ends[i].x, ends[i].y, all);
        ASSERT_EQ(all, std::vector<std::uint32_t>{i});
    }
    EXPECT_EQ(index.findFirstEqual(0.37f * 10.5f, 0), -1);
}

// An end that is not finite has no cell: asked at it, the index finds nothing, and the
// finite ends are found as at their positions.
TEST(CutPointIndex, AnEndThatIsNotFiniteFindsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<CutEnd> ends = {{nan, 0, 0}, {1, 1, 0}, {1, inf, 0}, {1.00005f, 1, 0}};
    CutPointIndex index(ends);
    std::vector<std::uint32_t> all;
    for (std::size_t i : {0u, 2u}) {
        index.findAllEqualToEnd(i, all);
        EXPECT_TRUE(all.empty()) << i;
    }
    index.findAllEqualToEnd(1, all);
    EXPECT_EQ(all, (std::vector<std::uint32_t>{1, 3}));
}

TEST(CutPointIndex, PointsThatAreNotFiniteEqualNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<CutEnd> ends{{inf, 0, 0}, {nan, 1, 0}, {1, 1, 0}};
    CutPointIndex index(ends);
    EXPECT_EQ(index.findFirstEqual(inf, 0), -1);
    EXPECT_EQ(index.findFirstEqual(nan, 1), -1);
    EXPECT_EQ(index.findFirstEqual(Vertex(1, 1.00005f)), 2);
    EXPECT_EQ(index.findFirstEqual(Vertex(1e30f, 1e30f)), -1);
    std::vector<std::uint32_t> all{7};
    index.findAllEqual(nan, 1, all);
    EXPECT_TRUE(all.empty());
}

} // namespace
} // namespace vek
