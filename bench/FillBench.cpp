// The fill of a layer (contour passes, raster region, raster) as the fill command and layer
// navigation run it: a finely tessellated cylinder wall, and every layer of the largest
// real models at the FDM defaults. range(0) = 1 takes the plain pair-by-pair searches,
// which the indexed ones must match element for element (checked once per model here,
// and in the tests).

#include "BenchModels.hpp"
#include "base/KindDefaults.hpp"
#include "base/Reporter.hpp"
#include "base/Solid.hpp"
#include "geometry/FillBuilder.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "reference/FillReference.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vek {
namespace {

const FillForms* searchOf(const benchmark::State& state) {
    return state.range(0) == 1 ? &reference::fillForms() : nullptr;
}

// A ring of n vertices round the origin, its radius rippled by `ripple` mm eight vertices
// to a wave (a knurl), so that the clean-up before offsetting keeps every vertex. `rounded`
// rounds the coordinates to the slice's 4 decimals, as a slice contour of a finely
// divided cylinder comes: a staircase whose offsets cross themselves at most steps.
Contour* circle(float r, int n, bool counterClockwise, float ripple = 0, bool rounded = false) {
    bench::ChainBuilder chain;
    for (int i = 0; i < n; ++i) {
        const double a = (counterClockwise ? 1 : -1) * 2 * M_PI * i / n;
        const double radius = r + ripple * std::sin(n / 8.0 * a);
        auto* v = new Vertex(static_cast<float>(radius * std::cos(a)),
                             static_cast<float>(radius * std::sin(a)));
        if (rounded) v->roundTo(ROUND_DECIMALS);
        chain.add(v);
    }
    Contour* c = chain.ring();
    c->classification = CLASS_MATERIAL;
    return c;
}

// A tube wall cut across: an outer ring of radius 20 mm and a hole of radius 12 mm, each
// of `vertices` vertices, at the FDM defaults. A smooth ring loses most of its vertices to
// the clean-up before offsetting (they lie within 0.001 mm of their neighbours' chord); a
// knurled one keeps them, and its moved rings cross themselves at every wave.
std::unique_ptr<Layer> cylinderLayer(int vertices, float ripple, bool rounded) {
    auto layer = std::make_unique<Layer>();
    applyKindDefaults(layer->params, ProcessKind::Fdm, ParamsOwner::Layer);
    layer->params.setLayerNumber(1);
    layer->contours.append(circle(20, vertices, true, ripple, rounded));
    layer->contours.append(circle(12, vertices, false, ripple, rounded));
    return layer;
}

void fillCylinder(benchmark::State& state, float ripple, bool rounded = false) {
    const auto model = cylinderLayer(static_cast<int>(state.range(1)), ripple, rounded);
    RasterBuilder builder(nullptr, searchOf(state));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Layer> layer(model->deepCopy());
        state.ResumeTiming();
        fillLayer(*layer, builder);
        benchmark::DoNotOptimize(layer->rasterPaths.count());
    }
    state.counters["vertices/ring"] = static_cast<double>(state.range(1));
}

void BM_FillCylinderLayer(benchmark::State& state) {
    fillCylinder(state, 0);
}
BENCHMARK(BM_FillCylinderLayer)
    ->ArgsProduct({{0, 1}, {1000, 4000, 16000}})
    ->Unit(benchmark::kMillisecond);

void BM_FillKnurledCylinderLayer(benchmark::State& state) {
    fillCylinder(state, 0.05f);
}
BENCHMARK(BM_FillKnurledCylinderLayer)
    ->Args({0, 1000})
    ->Args({0, 4000})
    ->Args({1, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillKnurledCylinderLayer)
    ->Args({1, 4000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_FillRoundedCylinderLayer(benchmark::State& state) {
    fillCylinder(state, 0, true);
}
BENCHMARK(BM_FillRoundedCylinderLayer)
    ->Args({0, 25000})
    ->Args({0, 250000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRoundedCylinderLayer)
    ->Args({1, 25000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The raster alone over a plate of 300 × 300 mm with a grid of 30 × 30 holes: lines of
// up to 62 crossings, 590 lines.
void BM_RasterPerforatedPlate(benchmark::State& state) {
    CursorList<Contour> region;
    Contour* plate = circle(1, 4, true);
    const float corners[4][2] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    Vertex* v = plate->start;
    for (const auto& c : corners) {
        v->x = c[0];
        v->y = c[1];
        v = v->next;
    }
    region.append(plate);
    for (int i = 0; i < 30; ++i) {
        for (int j = 0; j < 30; ++j) {
            Contour* hole = circle(3, 24, false);
            for (Vertex* h = hole->start;;) {
                h->x += 5 + 10.0f * i;
                h->y += 5 + 10.0f * j;
                h = h->next;
                if (h == hole->start) break;
            }
            hole->classification = CLASS_HOLE;
            region.append(hole);
        }
    }
    Layer layer;
    RasterBuilder builder(nullptr, searchOf(state));
    for (auto _ : state) {
        builder.generateRaster(layer, region, layer.rasterPaths, 0.508f, 0.7853999f, true, false);
        benchmark::DoNotOptimize(layer.rasterPaths.count());
    }
}
BENCHMARK(BM_RasterPerforatedPlate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The sliced layers of a model at the FDM defaults, made once per model and kept.
const Solid* slicedModel(const std::string& name) {
    return bench::preparedModel("sliced-fdm", name, [](Solid& solid) {
        applyKindDefaults(solid.params, ProcessKind::Fdm, ParamsOwner::Solid);
        bench::sliceFdm(solid);
    });
}

std::vector<std::unique_ptr<Layer>> copiesOf(const Solid& solid) {
    std::vector<std::unique_ptr<Layer>> layers;
    for (const Layer& layer : solid.layers)
        layers.emplace_back(layer.deepCopy());
    return layers;
}

void BM_FillModel(benchmark::State& state, const std::string& name) {
    const Solid* solid = slicedModel(name);
    if (solid == nullptr) {
        state.SkipWithError("model not found");
        return;
    }
    long vertices = 0;
    for (const Layer& layer : solid->layers)
        for (const Contour& c : layer.contours)
            vertices += c.vertexCount();
    RasterBuilder builder(nullptr, searchOf(state));
    for (auto _ : state) {
        state.PauseTiming();
        auto layers = copiesOf(*solid);
        state.ResumeTiming();
        for (auto& layer : layers)
            fillLayer(*layer, builder);
        benchmark::DoNotOptimize(layers.back()->rasterPaths.count());
    }
    state.counters["layers"] = solid->layers.count();
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["layers/s"] = benchmark::Counter(static_cast<double>(solid->layers.count()) *
                                                        static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_FillModel, robot, std::string("UltimakerRobot_support.stl"))
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillModel, counter, std::string("counter.unitsmm.STL"))
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillModel, rear_case, std::string("rear_case.stl"))
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillModel, plate_holes, std::string("plate_holes.STL"))
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vek
