/*
 * Times four output writers on one generated solid, so that their figures can be compared. The
 * solid is built on first use and then shared by the benchmarks, which must therefore leave it
 * unchanged. Each benchmark writes the same temporary file over and over, and removes it after the
 * loop; all but the HPGL one first read its size to report throughput.
 */
#include "BenchModels.hpp"
#include "base/Solid.hpp"
#include "output/BioextWritter.hpp"
#include "output/KavonWriter.hpp"
#include "output/SmlJob.hpp"
#include "output/ctrlSLSHPGLWriter.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace vek {
namespace {

// 400 layers of 0.254 mm make 101.6 mm.
constexpr int PART_LAYERS = 400; // a 100 mm tall part at 0.254 mm
constexpr float THICKNESS = 0.254f;

// The coordinates come from plain function pointers, so a lambda passed here cannot capture
// anything; a value that depends on the caller's variables has to be set on the vertices
// afterwards.
Vertex* chain(int n, float z, float (*fx)(int), float (*fy)(int)) {
    bench::ChainBuilder links;
    for (int i = 0; i < n; ++i)
        links.add(new Vertex(fx(i), fy(i), z));
    return links.first;
}

Contour* circle(float cx, float cy, float r, int n, float z, int sequence) {
    Contour* c = bench::regularPolygon(cx, cy, r, n, true, z);
    c->sequenceNumber = sequence;
    return c;
}

// A zigzag over a band of the part: `turns` strokes 0.5 mm apart, 80 mm long.
Path* zigzag(float x0, float y0, int turns, float z, int sequence) {
    bench::ChainBuilder links;
    for (int i = 0; i < turns; ++i) {
        const float y = y0 + 0.5f * static_cast<float>(i);
        const bool out = i % 2 == 0;
        // Both ends of a stroke are added in the direction of travel, which flips on each stroke,
        // so the link to the next one is a 0.5 mm step at the same side. From (8, 8): (8, 8), (88,
        // 8), (88, 8.5), (8, 8.5), (8, 9) and so on, two vertices per stroke.
        for (float x : {out ? x0 : x0 + 80, out ? x0 + 80 : x0})
            links.add(new Vertex(x, y, z));
    }
    auto* p = new Path(links.first);
    p->sequenceNumber = sequence;
    return p;
}

// A filled and ordered solid of the size of a 100 mm part: per layer an outer contour
// pass of 720 vertices, a hole of 360, 100 single raster strokes and two continuous
// rasters of 200 strokes; five raft layers of two long zigzags each.
std::unique_ptr<Solid> syntheticSolid() {
    auto solid = std::make_unique<Solid>();
    // These settings come before the layers are made, because each layer takes its parameters from
    // the solid by assignment.
    solid->params.setLayerThickness(THICKNESS);
    solid->params.setScanSpeed(10);
    solid->params.setPositioningSpeed(20);
    solid->params.setDwellTime(500);
    for (int n = 1; n <= 5; ++n) {
        auto* support = new Layer();
        // Raft layers are numbered downwards from -1 to -5, part layers upwards from 1.
        support->layerNumber = -n;
        support->params = solid->params;
        support->supportPaths.append(zigzag(8, 8, 150, 0, 1));
        // The first zigzag ends at y = 8 + 149 × 0.5 = 82.5, so this one, starting at 84, does not
        // overlap it.
        support->supportPaths.append(zigzag(8, 84, 150, 0, 2));
        solid->supportLayers.append(support);
    }
    for (int n = 1; n <= PART_LAYERS; ++n) {
        auto* layer = new Layer();
        const float z = THICKNESS * static_cast<float>(n);
        layer->layerNumber = n;
        layer->z = z;
        layer->params = solid->params;
        layer->params.setContourWidth(0.5f);
        layer->params.setRasterWidth(0.5f);
        // One counter runs through contours and rasters, so the numbers in a layer are unique and
        // follow the order of creation: 1 and 2 for the contours, 3 to 102 for the strokes, 103
        // and 104 for the zigzags.
        int seq = 0;
        layer->contourPasses.append(circle(60, 60, 50, 720, z, ++seq));
        layer->contourPasses.append(circle(60, 60, 20, 360, z, ++seq));
        for (int i = 0; i < 100; ++i) {
            const float y = 15 + 0.25f * static_cast<float>(i);
            layer->rasterPaths.append(new Path(chain(
                2, z, [](int) { return 20.0f; }, [](int) { return 0.0f; })));
            // The chain gives both vertices x = 20 and y = 0; the stroke's own y and its far end
            // at x = 100 are filled in here, as the lambdas cannot see i.
            layer->rasterPaths.back()->head->y = y;
            layer->rasterPaths.back()->tail->y = y;
            layer->rasterPaths.back()->tail->x = 100;
            layer->rasterPaths.back()->sequenceNumber = ++seq;
        }
        layer->rasterPaths.append(zigzag(20, 42, 200, z, ++seq));
        layer->rasterPaths.append(zigzag(20, 84, 60, z, ++seq));
        // The rasters were placed by hand, so the layer has to be marked as filled by hand too.
        layer->filled = true;
        solid->layers.append(layer);
    }
    return solid;
}

// Built once, at the first call; the benchmarks call it before their loops, so its cost is not
// timed.
const Solid& sharedSolid() {
    static const std::unique_ptr<Solid> solid = syntheticSolid();
    return *solid;
}

// The process id keeps parallel runs apart, and the extension keeps the writers' files apart.
std::string benchPath(const char* extension) {
    return (std::filesystem::temp_directory_path() /
            ("vek-writer-bench-" + std::to_string(::getpid()) + extension))
        .string();
}

// Call it after the loop, while the last file written is still on disk: file_size throws if there
// is none. The size of that one file times the iterations gives the bytes processed, and file_MB
// counts millions of bytes.
void reportSize(benchmark::State& state, const std::string& path) {
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["layers"] = PART_LAYERS;
    std::filesystem::remove(path);
}

void BM_SmlJob(benchmark::State& state) {
    const Solid& solid = sharedSolid();
    const std::string path = benchPath(".sml");
    for (auto _ : state) {
        // The job is constructed and destroyed inside the loop, so both are part of the measured
        // time.
        SmlJob job(path);
        if (!job.generateJob(solid)) state.SkipWithError("SML job failed");
    }
    reportSize(state, path);
}
BENCHMARK(BM_SmlJob)->Unit(benchmark::kMillisecond);

void BM_BioextWritter(benchmark::State& state) {
    // The solid is filled, so the writer's filler is never called and the solid unchanged.
    Solid& solid = const_cast<Solid&>(sharedSolid());
    const std::string path = benchPath(".prn");
    for (auto _ : state) {
        if (!BioextWritter().writeFile(solid, path)) state.SkipWithError("RML-1 file failed");
    }
    reportSize(state, path);
}
BENCHMARK(BM_BioextWritter)->Unit(benchmark::kMillisecond);

void BM_KavonWriter(benchmark::State& state) {
    const Solid& solid = sharedSolid();
    const std::string path = benchPath(".kvn");
    for (auto _ : state) {
        if (!KavonWriter().writeFile(solid, path)) state.SkipWithError("G-code file failed");
    }
    reportSize(state, path);
}
BENCHMARK(BM_KavonWriter)->Unit(benchmark::kMillisecond);

void BM_HpglWriter(benchmark::State& state) {
    const Solid& solid = sharedSolid();
    const std::string path = benchPath(".plt");
    for (auto _ : state) {
        if (!HpglWriter(solid, path).writePlot()) state.SkipWithError("HPGL file failed");
    }
    // Only the file is cleared away here; no size or byte rate is reported for this writer.
    std::filesystem::remove(path);
}
BENCHMARK(BM_HpglWriter)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vek
