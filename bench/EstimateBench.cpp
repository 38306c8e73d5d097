// The build-time estimate against the fill it refreshes, on the largest real models: both
// start from the sliced and supported stack and fill and order every part layer (full
// ordering) from a working copy; the estimate then adds up its times. Wall-clock times;
// the estimate's fills run on the given number of threads.

#include "BenchModels.hpp"
#include "app/EstimadorDeTempo.hpp"
#include "base/KindDefaults.hpp"
#include "geometry/RasterBuilder.hpp"
#include "model/SupportGenerator.hpp"
#include "output/EstimateRefresh.hpp"
#include "output/ctrlOtimiza.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const vek::Solid* plannedStack(const std::string& name) {
    return vek::bench::preparedModel("estimate", name, [](vek::Solid& solid) {
        vek::applyKindDefaults(solid.params, vek::ProcessKind::Fdm, vek::ParamsOwner::Solid);
        solid.optimisationMode = 1;
        vek::bench::sliceFdm(solid);
        vek::buildSupport(solid);
    });
}

// The plan's own pass: every part layer filled and then ordered from the running tool
// position, one after another.
void BM_FillAndOrder(benchmark::State& state, const char* name) {
    const vek::Solid* solid = plannedStack(name);
    if (solid == nullptr) {
        state.SkipWithError("model not found");
        return;
    }
    for (auto _ : state) {
        const auto work = vek::estimateWorkingCopy(*solid);
        vek::RasterBuilder raster;
        vek::Vertex tool;
        for (vek::Layer& layer : work->layers) {
            vek::fillLayer(layer, raster);
            tool = vek::orderLayerFull(layer, tool);
        }
        benchmark::DoNotOptimize(tool);
    }
    state.counters["layers"] = solid->layers.count();
}

void BM_Estimate(benchmark::State& state, const char* name) {
    const vek::Solid* solid = plannedStack(name);
    if (solid == nullptr) {
        state.SkipWithError("model not found");
        return;
    }
    vek::ProcessStatus status;
    vek::MachineOptions machine(status);
    machine.applyMachineDefaults("FDM 2000");
    const vek::RasterBuilder raster;
    float seconds = 0;
    for (auto _ : state) {
        vek::EstimadorDeTempo dialog(*solid, machine, raster);
        dialog.threads = static_cast<int>(state.range(0));
        seconds = dialog.estimate();
    }
    state.counters["layers"] = solid->layers.count();
    state.counters["build_s"] = seconds;
}

constexpr const char* kLargest[] = {"UltimakerRobot_support.stl", "counter.unitsmm.STL",
                                    "rear_case.stl"};

[[maybe_unused]] const bool registered = [] {
    for (const char* name : kLargest) {
        benchmark::RegisterBenchmark((std::string("BM_FillAndOrder/") + name).c_str(),
                                     BM_FillAndOrder, name)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("BM_Estimate/") + name).c_str(), BM_Estimate,
                                     name)
            ->Arg(1)
            ->Arg(2)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

} // namespace
