// Loading speed of the STL reader, placement and both facet lists included: a generated
// sphere of about a million facets in both encodings, and the largest real models.

#include "base/Solid.hpp"
#include "model/StlReader.hpp"

#include <benchmark/benchmark.h>

#include <array>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Point = std::array<float, 3>;

// A UV sphere of radius 50 mm: 2 × 1000 × 499 = 998 000 facets.
constexpr int kMeridians = 1000;
constexpr int kParallels = 500;
constexpr double kRadius = 50;

// Walks from the pole at z = +50 (theta 0) to the one at z = -50 (theta pi). Each grid cell a, b,
// c, d is split along the diagonal b-d, and both halves are wound so that the right-hand rule
// points outwards. Full bands give 2000 facets and the two polar bands 1000 each: 498 × 2000 + 2 ×
// 1000 = 998 000.
std::vector<std::array<Point, 3>> sphereFacets() {
    const auto point = [](int i, int j) {
        const double theta = M_PI * i / kParallels;
        const double phi = 2 * M_PI * j / kMeridians;
        return Point{static_cast<float>(kRadius * std::sin(theta) * std::cos(phi)),
                     static_cast<float>(kRadius * std::sin(theta) * std::sin(phi)),
                     static_cast<float>(kRadius * std::cos(theta))};
    };
    std::vector<std::array<Point, 3>> facets;
    for (int i = 0; i < kParallels; ++i)
        for (int j = 0; j < kMeridians; ++j) {
            const Point a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1),
                        d = point(i, j + 1);
            // In the first band a and d are both the pole, so a, b, d would have no area; in the
            // last band the same holds for b and c, and b, c, d is left out.
            if (i > 0) facets.push_back({a, b, d});
            if (i < kParallels - 1) facets.push_back({b, c, d});
        }
    return facets;
}

// Unit normal from the cross product of the two edges leaving the first vertex, so its direction
// follows the winding of the facet.
Point normalOf(const std::array<Point, 3>& f) {
    const Point u{f[1][0] - f[0][0], f[1][1] - f[0][1], f[1][2] - f[0][2]};
    const Point v{f[2][0] - f[0][0], f[2][1] - f[0][1], f[2][2] - f[0][2]};
    Point n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A facet without area has length 0; it gets a zero normal instead of the NaN that the
    // division would give.
    for (float& c : n)
        c = length > 0 ? c / length : 0;
    return n;
}

// Appends the four bytes lowest first, by shifting, so the result is little-endian on any host:
// 1.0f is 0x3f800000 and goes out as 00 00 80 3f.
void putFloat(std::string& out, float f) {
    const auto u = std::bit_cast<std::uint32_t>(f);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xffu);
}

// Binary STL layout: an 80-byte header, a 32-bit facet count, then 50 bytes per facet (12 for the
// normal, 36 for the vertices, 2 for the attribute field). The full sphere takes 84 + 50 × 998 000
// = 49 900 084 bytes.
void writeBinary(const fs::path& path, const std::vector<std::array<Point, 3>>& facets) {
    // A blank header does not begin with the word solid, which opens an ASCII STL.
    std::string out(80, ' ');
    const auto count = static_cast<std::uint32_t>(facets.size());
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((count >> (8 * i)) & 0xffu);
    for (const auto& f : facets) {
        for (float c : normalOf(f))
            putFloat(out, c);
        for (const Point& p : f)
            for (float c : p)
                putFloat(out, c);
        // The count constructor is needed here: appending a literal of two null characters would
        // add nothing, since it ends at the first one.
        out += std::string(2, '\0');
    }
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // function returns.
    std::ofstream(path, std::ios::binary)
        .write(out.data(), static_cast<std::streamsize>(out.size()));
}

void writeAscii(const fs::path& path, const std::vector<std::array<Point, 3>>& facets) {
    std::string out = "solid sphere\n";
    char line[160];
    for (const auto& f : facets) {
        const Point n = normalOf(f);
        std::snprintf(line, sizeof line, "  facet normal %e %e %e\n    outer loop\n",
                      static_cast<double>(n[0]), static_cast<double>(n[1]),
                      static_cast<double>(n[2]));
        out += line;
        for (const Point& p : f) {
            // Six decimals round the coordinates to a millionth of a millimetre, so small values
            // can differ slightly from those in the binary file.
            std::snprintf(line, sizeof line, "      vertex %f %f %f\n", static_cast<double>(p[0]),
                          static_cast<double>(p[1]), static_cast<double>(p[2]));
            out += line;
        }
        out += "    endloop\n  endfacet\n";
    }
    out += "endsolid sphere\n";
    std::ofstream(path, std::ios::binary)
        .write(out.data(), static_cast<std::streamsize>(out.size()));
}

// The two sphere files, written once per run into a temporary folder removed at exit.
class SphereFiles {
  public:
    // The process id in the folder name keeps runs going on at the same time apart.
    SphereFiles() : dir_(fs::temp_directory_path() / ("vek-bench-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        // One facet list feeds both writers, so the two encodings describe the same sphere in the
        // same order.
        const auto facets = sphereFacets();
        writeBinary(binary(), facets);
        writeAscii(ascii(), facets);
    }
    ~SphereFiles() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path binary() const { return dir_ / "sphere-binary.stl"; }
    fs::path ascii() const { return dir_ / "sphere-ascii.stl"; }

  private:
    fs::path dir_;
};

// The files are made on the first call, so a run filtered to other benchmarks does not pay for
// them. Callers take the path before the timed loop begins, which keeps the generation out of the
// figures.
const SphereFiles& sphere() {
    static const SphereFiles files;
    return files;
}

// Rates are per CPU second of the loading thread: the figure does not depend on what else
// the machine is running.
void loadLoop(benchmark::State& state, const fs::path& path) {
    std::int64_t facets = 0;
    for (auto _ : state) {
        auto solid = std::make_unique<vek::Solid>();
        const vek::StlLoadResult r = vek::loadStl(path, *solid);
        if (!r.ok()) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        // Summed over all iterations, because kIsRate divides the counter by the time of the whole
        // run and not of one pass.
        facets += static_cast<std::int64_t>(solid->facets.size());
        // Freeing a large solid takes time of its own; it is done with the clock stopped so that
        // only the loading counts.
        state.PauseTiming();
        solid.reset();
        state.ResumeTiming();
    }
    state.counters["facets/s"] =
        benchmark::Counter(static_cast<double>(facets), benchmark::Counter::kIsRate);
}

void BM_LoadSphereBinary(benchmark::State& state) {
    loadLoop(state, sphere().binary());
}
void BM_LoadSphereAscii(benchmark::State& state) {
    loadLoop(state, sphere().ascii());
}

void BM_LoadModel(benchmark::State& state, const char* name) {
    const fs::path path = fs::path(VEK_MODELS_DIR) / name;
    // A model that is not on this machine skips its own benchmark with a message and lets the
    // others run.
    if (!fs::exists(path)) {
        state.SkipWithError("model not found");
        return;
    }
    loadLoop(state, path);
}

} // namespace

BENCHMARK(BM_LoadSphereBinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSphereAscii)->Unit(benchmark::kMillisecond);
// The second argument is only a label, shown as BM_LoadModel/robot_binary; the string after it is
// what the function receives as name.
BENCHMARK_CAPTURE(BM_LoadModel, robot_binary, "UltimakerRobot_support.stl")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadModel, counter_binary, "counter.unitsmm.STL")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadModel, projection_ascii, "projection.stl")->Unit(benchmark::kMillisecond);
