#include "BenchModels.hpp"
#include "base/KindDefaults.hpp"
#include "base/Reporter.hpp"
#include "base/Solid.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "output/IslandGrouping.hpp"
#include "output/ctrlOtimiza.hpp"
#include "reference/OrderingReference.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace vek {
namespace {

Path* segment(float x0, float x1, float y) {
    auto* head = new Vertex(x0, y, 0);
    auto* tail = new Vertex(x1, y, 0);
    head->next = tail;
    tail->prev = head;
    return new Path(head);
}

// n × n islands 40 mm apart: a 96-gon outline of radius 15 with a 48-gon hole of radius 6
// and raster lines 2 mm apart between them (20 paths per island).
std::unique_ptr<Layer> islandGrid(int n) {
    auto layer = std::make_unique<Layer>();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float cx = 40.0f * static_cast<float>(i), cy = 40.0f * static_cast<float>(j);
            layer->contourPasses.append(bench::regularPolygon(cx, cy, 15, 96, true));
            layer->contourPasses.append(bench::regularPolygon(cx, cy, 6, 48, false));
            for (float t = -13.0f; t < 14; t += 2.0f) {
                const float a = std::sqrt(14.0f * 14.0f - t * t);
                if (std::fabs(t) < 7) {
                    const float b = std::sqrt(7.0f * 7.0f - t * t);
                    layer->rasterPaths.append(segment(cx - a, cx - b, cy + t));
                    layer->rasterPaths.append(segment(cx + b, cx + a, cy + t));
                } else {
                    layer->rasterPaths.append(segment(cx - a, cx + a, cy + t));
                }
            }
        }
    }
    return layer;
}

void layerCounters(benchmark::State& state, const Layer& layer) {
    state.counters["contours"] = layer.contourPasses.count();
    state.counters["rasters"] = layer.rasterPaths.count();
}

// range(0): grid side; range(1): 0 box screen, 1 every edge.
void BM_GroupIslands(benchmark::State& state) {
    const auto layer = islandGrid(static_cast<int>(state.range(0)));
    const BoundaryScreen screen =
        state.range(1) == 0 ? BoundaryScreen::BoxFirst : BoundaryScreen::EveryEdge;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Layer> copy(layer->deepCopy());
        state.ResumeTiming();
        benchmark::DoNotOptimize(groupIslandsWith(*copy, screen));
    }
    layerCounters(state, *layer);
}
BENCHMARK(BM_GroupIslands)
    ->Args({6, 0})
    ->Args({6, 1})
    ->Args({15, 0})
    ->Args({15, 1})
    ->Unit(benchmark::kMillisecond);

// The tour alone, on a grouped copy. range(0): grid side; range(1): 0 fast, 1 plain;
// range(2): 0 full, 1 partial.
void BM_Tour(benchmark::State& state) {
    const auto layer = islandGrid(static_cast<int>(state.range(0)));
    const bool plainForm = state.range(1) == 1;
    const TourMode mode = state.range(2) == 0 ? TourMode::Full : TourMode::Partial;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Layer> copy(layer->deepCopy());
        groupIslands(*copy);
        state.ResumeTiming();
        const Vertex end = plainForm ? reference::tour(*copy, Vertex(0, 0), mode)
                                     : orderGroupedLayer(*copy, Vertex(0, 0), mode);
        benchmark::DoNotOptimize(end.x);
    }
    layerCounters(state, *layer);
}
BENCHMARK(BM_Tour)
    ->Args({3, 0, 0})
    ->Args({3, 1, 0})
    ->Args({6, 0, 0})
    ->Args({6, 1, 0})
    ->Args({15, 0, 0})
    ->Args({15, 0, 1})
    ->Unit(benchmark::kMillisecond);

// Grouping and tour through the entry points the controller calls. range(0): grid side;
// range(1): 0 full, 1 partial.
void BM_OrderLayer(benchmark::State& state) {
    const auto layer = islandGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Layer> copy(layer->deepCopy());
        state.ResumeTiming();
        const Vertex end = state.range(1) == 0 ? orderLayerFull(*copy, Vertex(0, 0))
                                               : orderLayerPartial(*copy, Vertex(0, 0));
        benchmark::DoNotOptimize(end.x);
    }
    layerCounters(state, *layer);
}
BENCHMARK(BM_OrderLayer)->Args({15, 0})->Args({15, 1})->Unit(benchmark::kMillisecond);

// Every layer of a model sliced at 0.25 mm and filled with the FDM defaults, made once.
const Solid* filledModel(const std::string& name) {
    return bench::preparedModel("filled-0.25", name, [](Solid& solid) {
        applyKindDefaults(solid.params, ProcessKind::Fdm, ParamsOwner::Solid);
        solid.params.setLayerThickness(0.25f);
        bench::sliceFdm(solid);
        SilentReporter reporter;
        RasterBuilder builder(&reporter);
        for (Layer& layer : solid.layers)
            fillLayer(layer, builder);
    });
}

// Orders every layer of a filled model in turn, the tool carried from layer to layer.
// range(0): 0 fast, 1 plain.
void BM_OrderModel(benchmark::State& state, const std::string& name) {
    const Solid* solid = filledModel(name);
    if (solid == nullptr) {
        state.SkipWithError("model not found");
        return;
    }
    const bool plainForm = state.range(0) == 1;
    int contours = 0, rasters = 0, largest = 0;
    for (const Layer& layer : solid->layers) {
        contours += layer.contourPasses.count();
        rasters += layer.rasterPaths.count();
        largest = std::max(largest, layer.contourPasses.count() + layer.rasterPaths.count());
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<Layer>> copies;
        for (const Layer& layer : solid->layers)
            copies.emplace_back(layer.deepCopy());
        state.ResumeTiming();
        Vertex tool(0, 0, 0);
        for (auto& layer : copies)
            tool = plainForm ? reference::orderLayer(*layer, tool, TourMode::Full)
                             : orderLayerFull(*layer, tool);
        benchmark::DoNotOptimize(tool.x);
    }
    state.counters["layers"] = solid->layers.count();
    state.counters["contours"] = contours;
    state.counters["rasters"] = rasters;
    state.counters["largestLayer"] = largest;
}
BENCHMARK_CAPTURE(BM_OrderModel, counter, std::string("counter.unitsmm.STL"))
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrderModel, plate_holes, std::string("plate_holes.STL"))
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OrderModel, projection, std::string("projection.stl"))
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vek

namespace vek {
namespace {

// Rows 0.3 mm apart, each cut into separate roads 2 mm long with 0.6 mm gaps (one path per
// road, every other one reversed): `rows` × `perRow` paths, all eligible. With `outline` a
// square contour surrounds them, as in a layer of the SLS kinds.
std::unique_ptr<Layer> roadField(int rows, int perRow, bool outline) {
    auto layer = std::make_unique<Layer>();
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < perRow; ++k) {
            const float x0 = 2.6f * static_cast<float>(k), y = 0.3f * static_cast<float>(r);
            Path* road = (r + k) % 2 == 0 ? segment(x0, x0 + 2, y) : segment(x0 + 2, x0, y);
            road->eligible = true;
            layer->rasterPaths.append(road);
        }
    }
    if (outline) {
        // Its half side, radius/√2 at least, reaches past every road whichever way it turns.
        const float cx = 1.3f * static_cast<float>(perRow), cy = 0.15f * static_cast<float>(rows);
        layer->contourPasses.append(bench::regularPolygon(cx, cy, 2 * cx + 2 * cy, 4, true));
    }
    return layer;
}

// The tour over a field of 10 000 separate roads. range(0): 0 fast, 1 plain (without the
// outline only: the plain walk re-checks every island against every raster at every step);
// range(1): 1 with the outline contour, grouped first.
void BM_RasterPick(benchmark::State& state) {
    const bool plainForm = state.range(0) == 1;
    const bool outline = state.range(1) == 1;
    const auto layer = roadField(100, 100, outline);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Layer> copy(layer->deepCopy());
        if (outline) groupIslands(*copy);
        state.ResumeTiming();
        const Vertex end = plainForm ? reference::tour(*copy, Vertex(0, 0), TourMode::Full)
                                     : orderGroupedLayer(*copy, Vertex(0, 0), TourMode::Full);
        benchmark::DoNotOptimize(end.x);
    }
    layerCounters(state, *layer);
}
BENCHMARK(BM_RasterPick)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vek
