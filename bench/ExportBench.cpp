// The program's main job, timed whole: load, slice, support, fill and order every layer
// (the plan), and the same followed by writing the machine file (the export), as
// `vek-cli export` runs it through the process controller. Wall-clock times; the counters
// give the layer count, the threads the slicing and the fill ran on, and the peak resident
// memory of the benchmark process so far (MB: run one benchmark per process, with
// --benchmark_filter, for the peak of that job alone).

#include "BenchMeshes.hpp"
#include "BenchSphere.hpp"
#include "app/MarkingDialogModel.hpp"
#include "app/ProcessController.hpp"
#include "app/UserInterface.hpp"
#include "model/ParallelFor.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Answers every question silently; the save-file choice is the benchmark's output file.
class SilentUi final : public vek::UserInterface {
  public:
    explicit SilentUi(std::string out) : out_(std::move(out)) {}
    vek::MessageAnswer showMessage(const std::string&, const std::string&, vek::MessageButtons b,
                                   vek::MessageIcon) override {
        return b == vek::MessageButtons::YesNo ? vek::MessageAnswer::No : vek::MessageAnswer::Ok;
    }
    std::optional<std::string> chooseOpenFile(const vek::FileChoice&) override { return {}; }
    std::optional<std::string> chooseSaveFile(const vek::FileChoice&) override { return out_; }
    void setWaitCursor(bool) override {}
    void progress(int, int, const std::string&) override {}
    void setTitle(const std::string&) override {}
    void redraw() override {}
    void refit() override {}
    bool runMarkingDialog(vek::MarkingDialogModel&) override { return false; }

  private:
    std::string out_;
};

enum class Stage { Plan, Export };

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in kB
}

void runJob(benchmark::State& state, const fs::path& model, vek::ProcessKind kind, Stage stage) {
    if (!fs::exists(model)) {
        state.SkipWithError("model not found");
        return;
    }
    const fs::path out =
        fs::temp_directory_path() / ("vek-export-bench-" + std::to_string(getpid()) + ".out");
    std::int64_t layers = 0;
    for (auto _ : state) {
        SilentUi ui(out.string());
        vek::ProcessController controller(ui);
        // The export lets each written layer go, as the command line's does.
        controller.releaseWrittenLayers = stage == Stage::Export;
        controller.selectKind(kind);
        if (!controller.openStlFile(model.string()).isDone()) {
            state.SkipWithError("cannot open the model");
            return;
        }
        (void)controller.setOptimisationMode(vek::OptimisationMode::Full);
        const bool planned = controller.complete().isDone();
        const vek::Outcome finished =
            stage == Stage::Plan ? controller.planAllLayers() : controller.exportJob();
        if (!planned || !finished.isDone()) {
            state.SkipWithError("the job could not be planned or written");
            return;
        }
        layers = controller.solid()->layers.count();
    }
    state.counters["layers"] = static_cast<double>(layers);
    state.counters["threads"] = vek::hardwareThreads();
    state.counters["peakMB"] = peakResidentMegabytes();
    std::error_code ec;
    fs::remove(out, ec);
}

void BM_PlanModel(benchmark::State& state, const char* name) {
    runJob(state, fs::path(VEK_MODELS_DIR) / name, vek::ProcessKind::Fdm, Stage::Plan);
}

void BM_ExportModel(benchmark::State& state, const char* name, vek::ProcessKind kind) {
    runJob(state, fs::path(VEK_MODELS_DIR) / name, kind, Stage::Export);
}

void BM_ExportSphere100k(benchmark::State& state) {
    runJob(state, vek::bench::hundredThousandFacetSphere(), vek::ProcessKind::Fdm, Stage::Export);
}

void BM_ExportSphere1M(benchmark::State& state) {
    runJob(state, vek::bench::millionFacetSphere(), vek::ProcessKind::Fdm, Stage::Export);
}

void BM_ExportCylinder(benchmark::State& state) {
    runJob(state, vek::bench::cylinderFile(static_cast<int>(state.range(0))), vek::ProcessKind::Fdm,
           Stage::Export);
}

void BM_ExportBoxWithCavity1M(benchmark::State& state) {
    runJob(state, vek::bench::millionFacetBoxWithCavity(), vek::ProcessKind::Fdm, Stage::Export);
}

} // namespace

BENCHMARK_CAPTURE(BM_PlanModel, robot, "UltimakerRobot_support.stl")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PlanModel, counter, "counter.unitsmm.STL")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PlanModel, rear_case, "rear_case.stl")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportModel, robot_fdm, "UltimakerRobot_support.stl", vek::ProcessKind::Fdm)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportModel, counter_fdm, "counter.unitsmm.STL", vek::ProcessKind::Fdm)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportModel, rear_case_fdm, "rear_case.stl", vek::ProcessKind::Fdm)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportModel, rear_case_kavon, "rear_case.stl", vek::ProcessKind::Kavon)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportModel, rear_case_bioextruder, "rear_case.stl",
                  vek::ProcessKind::Bioextruder)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ExportSphere100k)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportSphere1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
// Upright cylinders: one loop per layer of facets / 4 vertices.
BENCHMARK(BM_ExportCylinder)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportCylinder)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_ExportBoxWithCavity1M)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
