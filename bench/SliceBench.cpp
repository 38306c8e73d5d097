// Load-and-slice time as the slice command runs it (read the STL, scale, place, slice at
// the FDM defaults, 0.254 mm): the largest real models, a generated sphere of about a
// million facets, and the plain form of the slicer on a mid-size model for comparison.
// Times are wall-clock: the indexed form spreads its layers over the cores.

#include "BenchSphere.hpp"
#include "base/KindDefaults.hpp"
#include "base/Reporter.hpp"
#include "base/Solid.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"
#include "model/ctrlSolido.hpp"
#include "reference/SlicerReference.hpp"

#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void loadAndSlice(benchmark::State& state, const fs::path& path, const vek::SliceForms* forms) {
    if (!fs::exists(path)) {
        state.SkipWithError("model not found");
        return;
    }
    std::int64_t layers = 0, facets = 0;
    for (auto _ : state) {
        auto solid = std::make_unique<vek::Solid>();
        const vek::StlLoadResult r = vek::loadStl(path, *solid);
        if (!r.ok()) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        vek::applyKindDefaults(solid->params, vek::ProcessKind::Fdm, vek::ParamsOwner::Solid);
        if (!vek::applyShrinkage(*solid, true)) {
            state.SkipWithError("the shrinkage coefficients were refused");
            return;
        }
        vek::placeAtOrigin(*solid, 0, 0, 0);
        vek::SilentReporter quiet;
        if (vek::Slicer(vek::ProcessKind::Fdm, quiet, {forms, 0}).sliceUniform(*solid) ==
            vek::SliceOutcome::Refused) {
            state.SkipWithError("slice refused");
            return;
        }
        layers = solid->layers.count();
        facets = static_cast<std::int64_t>(solid->facets.size());
        state.PauseTiming();
        solid.reset();
        state.ResumeTiming();
    }
    state.counters["facets"] = static_cast<double>(facets);
    state.counters["layers"] = static_cast<double>(layers);
}

void BM_LoadAndSlice(benchmark::State& state, const char* name) {
    loadAndSlice(state, fs::path(VEK_MODELS_DIR) / name, nullptr);
}

void BM_LoadAndSlicePlain(benchmark::State& state, const char* name) {
    loadAndSlice(state, fs::path(VEK_MODELS_DIR) / name, &vek::reference::sliceForms());
}

void BM_LoadAndSliceSphere(benchmark::State& state) {
    loadAndSlice(state, vek::bench::millionFacetSphere(), nullptr);
}

} // namespace

BENCHMARK_CAPTURE(BM_LoadAndSlice, robot, "UltimakerRobot_support.stl")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadAndSlice, counter, "counter.unitsmm.STL")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadAndSlice, rear_case, "rear_case.stl")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LoadAndSliceSphere)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadAndSlicePlain, rear_case, "rear_case.stl")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
