// What the union of overlapping bodies costs the slice command: the slicing passes with
// and without it, and the union step alone, on the assembly models (the plate with five
// screws, the box of ten bodies). Single thread, so the numbers compare.

#include "base/KindDefaults.hpp"
#include "base/Reporter.hpp"
#include "base/Solid.hpp"
#include "model/LayerBodies.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "model/ctrlSolido.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Gives the solid the three benchmarks start from, or null when the STL cannot be loaded or the
// shrinkage step refuses it. The callers report both cases as "model not found". The kind defaults
// go into the parameters before shrinkage and placing run.
std::unique_ptr<vek::Solid> loadPlaced(const char* name) {
    auto solid = std::make_unique<vek::Solid>();
    if (!vek::loadStl(fs::path(VEK_MODELS_DIR) / name, *solid).ok()) return nullptr;
    vek::applyKindDefaults(solid->params, vek::ProcessKind::Fdm, vek::ParamsOwner::Solid);
    if (!vek::applyShrinkage(*solid, true)) return nullptr;
    vek::placeAtOrigin(*solid, 0, 0, 0);
    return solid;
}

// Plan, cut, chain and classify: the passes before the union.
void slicePasses(vek::Solid& solid) {
    vek::SilentReporter quiet;
    vek::Slicer slicer(vek::ProcessKind::Fdm, quiet, {nullptr, 1});
    // The layer heights are planned over the solid's own extent in z. A refused plan ends the
    // passes here, so nothing is cut, chained or classified.
    if (!slicer.planUniformLayers(solid.layers, solid.params, solid.box.minZ, solid.box.maxZ))
        return;
    slicer.cutLayers(solid.layers, solid.facets);
    slicer.chainContours(solid.layers);
    slicer.classifyContours(solid.layers);
}

void BM_SliceWithUnion(benchmark::State& state, const char* name) {
    // Loading and placing happen once, ahead of the loop, so their cost stays out of the measured
    // time; every iteration slices this same solid again.
    auto solid = loadPlaced(name);
    if (solid == nullptr) {
        state.SkipWithError("model not found");
        return;
    }
    vek::SilentReporter quiet;
    for (auto _ : state) {
        const auto outcome =
            vek::Slicer(vek::ProcessKind::Fdm, quiet, {nullptr, 1}).sliceUniform(*solid);
        if (outcome == vek::SliceOutcome::Refused) state.SkipWithError("slice refused");
    }
}

void BM_SliceWithoutUnion(benchmark::State& state, const char* name) {
    auto solid = loadPlaced(name);
    if (solid == nullptr) {
        state.SkipWithError("model not found");
        return;
    }
    // Same solid and thread setting as the run with the union, but stopping after classification,
    // so the gap between the two times shows what the union adds.
    for (auto _ : state)
        slicePasses(*solid);
}

void BM_UniteBodies(benchmark::State& state, const char* name) {
    auto solid = loadPlaced(name);
    if (solid == nullptr) {
        state.SkipWithError("model not found");
        return;
    }
    int replaced = 0;
    for (auto _ : state) {
        // The passes are run again with the clock stopped, so that each timed union starts from
        // freshly classified contours and not from the result of the previous call.
        state.PauseTiming();
        slicePasses(*solid);
        state.ResumeTiming();
        replaced = vek::uniteOverlappingBodies(solid->layers, solid->facets, 1);
    }
    // The value returned by the last iteration, not a sum over all of them.
    state.counters["replaced"] = replaced;
}

BENCHMARK_CAPTURE(BM_SliceWithUnion, counter, "counter.unitsmm.STL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SliceWithoutUnion, counter, "counter.unitsmm.STL")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UniteBodies, counter, "counter.unitsmm.STL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SliceWithUnion, box, "box.STL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SliceWithoutUnion, box, "box.STL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UniteBodies, box, "box.STL")->Unit(benchmark::kMillisecond);

} // namespace
