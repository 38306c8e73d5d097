// Load-and-slice time as the slice command runs it (read the STL, scale, place, slice at
// the FDM defaults, 0.254 mm): the largest real models, a generated sphere of about a
// million facets, and the plain form of the slicer on a mid-size model for comparison.
// Times are wall-clock: the indexed form spreads its layers over the cores.

#include "model/KindDefaults.hpp"
#include "model/Reporter.hpp"
#include "model/Slicer.hpp"
#include "model/Solid.hpp"
#include "model/StlReader.hpp"
#include "model/ctrlSolido.hpp"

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

void putFloat(std::string& out, float f) {
    const auto u = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xffu);
}

// A binary STL of a latitude-longitude sphere of radius 50 mm, 1000 × 500 bands:
// 998 000 facets, 394 layers at 0.254 mm. Written once per run, removed at exit.
class SphereFile {
  public:
    SphereFile()
        : path_(fs::temp_directory_path() /
                ("vek-slice-bench-" + std::to_string(getpid()) + ".stl")) {
        constexpr int meridians = 1000, parallels = 500;
        constexpr double radius = 50;
        auto point = [&](int i, int j, std::string& out) {
            const double theta = M_PI * i / parallels;
            const double phi = 2 * M_PI * j / meridians;
            putFloat(out, static_cast<float>(radius * std::sin(theta) * std::cos(phi)));
            putFloat(out, static_cast<float>(radius * std::sin(theta) * std::sin(phi)));
            putFloat(out, static_cast<float>(radius * std::cos(theta)));
        };
        std::string body;
        std::uint32_t count = 0;
        auto facet = [&](int i0, int j0, int i1, int j1, int i2, int j2) {
            body.append(12, '\0'); // the slicer ignores normals
            point(i0, j0, body);
            point(i1, j1, body);
            point(i2, j2, body);
            body.append(2, '\0');
            ++count;
        };
        for (int i = 0; i < parallels; ++i)
            for (int j = 0; j < meridians; ++j) {
                if (i > 0) facet(i, j, i + 1, j, i, j + 1);
                if (i < parallels - 1) facet(i + 1, j, i + 1, j + 1, i, j + 1);
            }
        std::string head(80, ' ');
        for (int i = 0; i < 4; ++i)
            head += static_cast<char>((count >> (8 * i)) & 0xffu);
        std::ofstream out(path_, std::ios::binary);
        out.write(head.data(), static_cast<std::streamsize>(head.size()));
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
    }
    ~SphereFile() {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

const fs::path& spherePath() {
    static const SphereFile file;
    return file.path();
}

void loadAndSlice(benchmark::State& state, const fs::path& path, vek::SliceAlgorithm algorithm) {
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
        vek::applyShrinkage(*solid, true);
        vek::placeAtOrigin(*solid, 0, 0, 0);
        vek::SilentReporter quiet;
        vek::Slicer(vek::ProcessKind::Fdm, quiet, {algorithm, 0}).sliceUniform(*solid);
        layers = solid->layers.count();
        facets = solid->facets.count();
        state.PauseTiming();
        solid.reset();
        state.ResumeTiming();
    }
    state.counters["facets"] = static_cast<double>(facets);
    state.counters["layers"] = static_cast<double>(layers);
}

void BM_LoadAndSlice(benchmark::State& state, const char* name) {
    loadAndSlice(state, fs::path(VEK_MODELS_DIR) / name, vek::SliceAlgorithm::Indexed);
}

void BM_LoadAndSlicePlain(benchmark::State& state, const char* name) {
    loadAndSlice(state, fs::path(VEK_MODELS_DIR) / name, vek::SliceAlgorithm::Plain);
}

void BM_LoadAndSliceSphere(benchmark::State& state) {
    loadAndSlice(state, spherePath(), vek::SliceAlgorithm::Indexed);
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
