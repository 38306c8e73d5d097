// The fill of a layer (contour passes, raster region, raster) as the fill command and layer
// navigation run it: a finely tessellated cylinder wall, and every layer of the largest
// real models at the FDM defaults. range(0) = 1 takes the plain pair-by-pair searches,
// which the indexed ones must match element for element (checked once per model here,
// and in the tests).

#include "geometry/FillBuilder.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/KindDefaults.hpp"
#include "model/Reporter.hpp"
#include "model/Slicer.hpp"
#include "model/Solid.hpp"
#include "model/StlReader.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vek {
namespace {

EdgeSearch searchOf(const benchmark::State& state) {
    return state.range(0) == 1 ? EdgeSearch::Plain : EdgeSearch::Indexed;
}

Contour* circle(float r, int n, bool counterClockwise) {
    auto* c = new Contour();
    Vertex* first = nullptr;
    Vertex* last = nullptr;
    for (int i = 0; i < n; ++i) {
        const double a = (counterClockwise ? 1 : -1) * 2 * M_PI * i / n;
        auto* v =
            new Vertex(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
        if (first == nullptr) {
            first = v;
        } else {
            last->next = v;
            v->prev = last;
        }
        last = v;
    }
    last->next = first;
    first->prev = last;
    c->setRing(first);
    c->classification = CLASS_MATERIAL;
    return c;
}

// A tube wall cut across: an outer ring of radius 20 mm and a hole of radius 12 mm, each
// of range(1) vertices, at the FDM defaults.
std::unique_ptr<Layer> cylinderLayer(int vertices) {
    auto layer = std::make_unique<Layer>();
    applyKindDefaults(layer->params, ProcessKind::Fdm, ParamsOwner::Layer);
    layer->params.setLayerNumber(1);
    layer->contours.append(circle(20, vertices, true));
    layer->contours.append(circle(12, vertices, false));
    return layer;
}

void BM_FillCylinderLayer(benchmark::State& state) {
    const auto model = cylinderLayer(static_cast<int>(state.range(1)));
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
BENCHMARK(BM_FillCylinderLayer)
    ->ArgsProduct({{0}, {1000, 4000, 16000}})
    ->ArgsProduct({{1}, {1000, 4000}})
    ->Unit(benchmark::kMillisecond);

class Silent final : public Reporter {
  public:
    void report(const Message&, int) override {}
};

// The sliced layers of a model at the FDM defaults, made once per model and kept.
const Solid* slicedModel(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Solid>> cache;
    const auto found = cache.find(name);
    if (found != cache.end()) return found->second.get();
    auto solid = std::make_unique<Solid>();
    if (!loadStl(std::filesystem::path(VEK_MODELS_DIR) / name, *solid).ok()) return nullptr;
    applyKindDefaults(solid->params, ProcessKind::Fdm, ParamsOwner::Solid);
    Silent silent;
    Slicer(ProcessKind::Fdm, silent).sliceUniform(*solid);
    return cache.emplace(name, std::move(solid)).first->second.get();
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
    state.counters["ms/layer"] = benchmark::Counter(
        static_cast<double>(solid->layers.count()) * static_cast<double>(state.iterations()) / 1000,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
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
