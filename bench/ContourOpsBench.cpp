#include "geometry/ContourOps.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace vek {
namespace {

// A ring of n vertices round (cx, cy), counter-clockwise or clockwise.
Contour* circle(float cx, float cy, float r, int n, bool counterClockwise) {
    auto* c = new Contour();
    Vertex* first = nullptr;
    Vertex* last = nullptr;
    for (int i = 0; i < n; ++i) {
        const float sign = counterClockwise ? 1.0f : -1.0f;
        const float phi = sign * 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
        auto* v = new Vertex(cx + r * std::cos(phi), cy + r * std::sin(phi), 0);
        if (first == nullptr)
            first = v;
        else {
            last->next = v;
            v->prev = last;
        }
        last = v;
    }
    last->next = first;
    first->prev = last;
    c->setRing(first);
    return c;
}

// A plate of radius 100 mm (2000 vertices) with holes × holes round holes of 200 vertices
// each: the shape of a layer through a perforated part.
std::unique_ptr<CursorList<Contour>> perforatedPlate(int holes) {
    auto list = std::make_unique<CursorList<Contour>>();
    list->append(circle(0, 0, 100, 2000, true));
    const float pitch = 120.0f / static_cast<float>(holes);
    for (int i = 0; i < holes; ++i)
        for (int j = 0; j < holes; ++j)
            list->append(circle(-60 + pitch * (static_cast<float>(i) + 0.5f),
                                -60 + pitch * (static_cast<float>(j) + 0.5f), pitch / 4, 200,
                                false));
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

} // namespace
} // namespace vek
