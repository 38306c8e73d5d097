// The cut-point index of the chaining pass on one long loop, as the cylinder's layers give
// it: every loop vertex is the end of four cut points (two facets on each side meet there,
// their cuts agreeing only within the point tolerance), and the points come in facet order.
// Between two layers the slicer cuts and cleans a whole layer, so each index is built and
// searched with cold caches: every iteration starts after a walk over a large buffer.

#include "model/CutPointIndex.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void evictCaches(benchmark::State& state) {
    state.PauseTiming();
    static std::vector<unsigned char> buffer(64u << 20);
    for (std::size_t i = 0; i < buffer.size(); i += 64)
        ++buffer[i];
    benchmark::DoNotOptimize(buffer.data());
    state.ResumeTiming();
}

std::vector<vek::CutEnd> loopCutPoints(int loopVertices) {
    std::vector<vek::CutEnd> points;
    const double step = 2.0 * 3.141592653589793 / loopVertices;
    auto at = [&](int k, float wobble) {
        const double a = step * k;
        return vek::CutEnd{static_cast<float>(20.0 * std::cos(a)) + wobble,
                           static_cast<float>(20.0 * std::sin(a)), 1.0f};
    };
    for (int k = 0; k < loopVertices; ++k) {
        points.push_back(at(k, 0.0f));
        points.push_back(at(k + 1, 0.00002f));
        points.push_back(at(k, 0.00003f));
        points.push_back(at(k + 1, 0.0f));
    }
    return points;
}

// Builds the index and asks it for the first point equal to every point in turn, removing
// the answer: the searches of one chaining pass.
void BM_CutPointIndexBuildAndSearch(benchmark::State& state) {
    const std::vector<vek::CutEnd> points = loopCutPoints(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        evictCaches(state);
        vek::CutPointIndex index(points);
        std::ptrdiff_t found = 0;
        for (const vek::CutEnd& p : points) {
            const std::ptrdiff_t m = index.findFirstEqual(p.x, p.y);
            if (m >= 0) index.remove(static_cast<std::size_t>(m));
            found += m;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_CutPointIndexBuildAndSearch)
    ->Arg(2500)
    ->Arg(25000)
    ->Arg(250000)
    ->Unit(benchmark::kMillisecond);

void BM_CutPointIndexBuild(benchmark::State& state) {
    const std::vector<vek::CutEnd> points = loopCutPoints(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        evictCaches(state);
        vek::CutPointIndex index(points);
        benchmark::DoNotOptimize(index.holds(0));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_CutPointIndexBuild)->Arg(25000)->Arg(250000)->Unit(benchmark::kMillisecond);

} // namespace
