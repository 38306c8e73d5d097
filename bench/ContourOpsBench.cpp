#include "BenchModels.hpp"
#include "base/Reporter.hpp"
#include "base/Solid.hpp"
#include "geometry/ContourOps.hpp"
#include "geometry/NormalRay.hpp"
#include "geometry/Primitives.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "reference/CleanUpReference.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vek {
namespace {

// A plate of radius 100 mm (2000 vertices) with holes × holes round holes of 200 vertices
// each: the shape of a layer through a perforated part.
std::unique_ptr<CursorList<Contour>> perforatedPlate(int holes) {
    auto list = std::make_unique<CursorList<Contour>>();
    list->append(bench::regularPolygon(0, 0, 100, 2000, true));
    const float pitch = 120.0f / static_cast<float>(holes);
    for (int i = 0; i < holes; ++i)
        for (int j = 0; j < holes; ++j)
            list->append(bench::regularPolygon(-60 + pitch * (static_cast<float>(i) + 0.5f),
                                               -60 + pitch * (static_cast<float>(j) + 0.5f),
                                               pitch / 4, 200, false));
    return list;
}

// Classifies every contour of the layer once, as the slicer does.
void BM_LeftSideParityLayer(benchmark::State& state) {
    const auto list = perforatedPlate(static_cast<int>(state.range(0)));
    int edges = 0;
    for (const Contour& c : *list)
        edges += c.vertexCount();
    for (auto _ : state) {
        int inside = 0;
        for (const Contour& c : *list)
            inside += leftSideParity(*list, c) == ParityResult::LeftInside ? 1 : 0;
        benchmark::DoNotOptimize(inside);
    }
    state.counters["contours"] = list->count();
    state.counters["edges"] = edges;
    state.counters["edgeTests/s"] = benchmark::Counter(static_cast<double>(list->count()) * edges *
                                                           static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LeftSideParityLayer)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// The parity test with the plain intersection for every edge: what the prepared rays of
// leftSideParity replace. Kept here to measure the gain on the same layers.
ParityResult plainParity(const CursorList<Contour>& list, const Contour& c) {
    Vertex m, p, q;
    if (!parityRays(c, m, p, q)) return ParityResult::Undecided;
    int left = -1, right = -1, across = 0;
    const std::optional<NormalRay> normal = NormalRay::ofFirstEdge(c);
    for (const Contour& k : list) {
        Vertex* u = k.start;
        if (u == nullptr) continue;
        do {
            Vertex* n = u->next;
            if (n == nullptr) break;
            Vertex x;
            if (segmentIntersectionByLines(m, p, *u, *n, x)) ++left;
            if (segmentIntersectionByLines(m, q, *u, *n, x)) ++right;
            if (normal && normal->crosses(*u, *n)) ++across;
            u = n;
        } while (u != k.start);
    }
    return settleSide(parityFromCrossings(left, right),
                      normal ? std::optional<int>(across) : std::nullopt);
}

// The sliced layers of a model (0.25 mm layers), made once per model and kept.
const Solid* slicedModel(const std::string& name) {
    return bench::preparedModel("sliced-0.25", name, [](Solid& solid) {
        solid.params.setLayerThickness(0.25f);
        bench::sliceFdm(solid);
    });
}

// Every closed contour of every layer against its layer, as the slicer's classification
// asks; range(1) = 1 takes the plain form.
void BM_LeftSideParityModel(benchmark::State& state, const std::string& name) {
    const Solid* solid = slicedModel(name);
    if (solid == nullptr) {
        state.SkipWithError("model not found");
        return;
    }
    const bool plain = state.range(0) == 1;
    long edgeTests = 0;
    for (const Layer& layer : solid->layers) {
        long edges = 0;
        for (const Contour& c : layer.contours)
            edges += c.vertexCount();
        edgeTests += edges * layer.contours.count();
    }
    for (const Layer& layer : solid->layers)
        for (const Contour& c : layer.contours)
            if (leftSideParity(layer.contours, c) != plainParity(layer.contours, c)) {
                state.SkipWithError("prepared and plain parity differ");
                return;
            }
    for (auto _ : state) {
        int inside = 0;
        for (const Layer& layer : solid->layers)
            for (const Contour& c : layer.contours) {
                const ParityResult r =
                    plain ? plainParity(layer.contours, c) : leftSideParity(layer.contours, c);
                inside += r == ParityResult::LeftInside ? 1 : 0;
            }
        benchmark::DoNotOptimize(inside);
    }
    state.counters["layers"] = solid->layers.count();
    state.counters["edgeTests/s"] =
        benchmark::Counter(static_cast<double>(edgeTests) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_LeftSideParityModel, counter, std::string("counter.unitsmm.STL"))
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LeftSideParityModel, robot, std::string("UltimakerRobot_support.stl"))
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The clean-up passes on a fine circle (every vertex nearly on its neighbours' line, so
// removals are held back by the vertices removed before them) and on a long straight side
// of many vertices (every vertex goes; the check of the removed ones grows with the run).
void BM_CleanUpFineCircle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Contour> c(bench::regularPolygon(0, 0, 20, n, true));
        state.ResumeTiming();
        removeFlatVertices(*c, 0.001f);
        removeStraightVertices(*c, 1);
        benchmark::DoNotOptimize(c->vertexCount());
    }
}
BENCHMARK(BM_CleanUpFineCircle)->Arg(16000)->Arg(160000)->Unit(benchmark::kMillisecond);

std::unique_ptr<Contour> longSide(int n) {
    auto* first = new Vertex(0, -1, 0);
    Vertex* last = first;
    const auto add = [&](float x, float y) {
        auto* v = new Vertex(x, y, 0);
        last->next = v;
        v->prev = last;
        last = v;
    };
    for (int i = 0; i <= n; ++i)
        add(100.0f * static_cast<float>(i) / static_cast<float>(n), 0);
    add(100, -1);
    last->next = first;
    first->prev = last;
    auto c = std::make_unique<Contour>();
    c->setRing(first);
    return c;
}

void BM_CleanUpLongStraightSide(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Contour> c = longSide(n);
        state.ResumeTiming();
        removeFlatVertices(*c, 0.001f);
        benchmark::DoNotOptimize(c->vertexCount());
    }
}
BENCHMARK(BM_CleanUpLongStraightSide)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
// The slicer's two clean-up passes on one loop of an upright cylinder of radius 20 mm
// (25 000 vertices for 100 000 facets, 250 000 for a million) and of radius 5 mm (runs held
// back by the angle rather than the deviation): long runs of removed vertices, each checked
// again at every step. Arg 1 runs the plain form for comparison; arg 2 is the radius.
void BM_SliceCleanUpLongLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool plain = state.range(1) != 0;
    const auto radius = static_cast<float>(state.range(2));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Contour> c(bench::regularPolygon(0, 0, radius, n, true));
        state.ResumeTiming();
        if (plain) {
            reference::removeFlatVertices(*c, 0.0001f);
            reference::removeStraightVertices(*c, 1, 0.001f);
        } else {
            removeFlatVertices(*c, 0.0001f);
            removeStraightVertices(*c, 1, 0.001f);
        }
        benchmark::DoNotOptimize(c->vertexCount());
    }
}
BENCHMARK(BM_SliceCleanUpLongLoop)
    ->Args({25000, 0, 20})
    ->Args({25000, 1, 20})
    ->Args({250000, 0, 20})
    ->Args({250000, 1, 20})
    ->Args({250000, 0, 5})
    ->Args({250000, 1, 5})
    ->Unit(benchmark::kMillisecond);

} // namespace vek
