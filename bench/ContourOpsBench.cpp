#include "geometry/ContourOps.hpp"
#include "geometry/Primitives.hpp"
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
#include <utility>

namespace vek {
namespace {

// A ring of n vertices round (cx, cy), counter-clockwise or clockwise.
Contour* circle(float cx, float cy, float r, int n, bool counterClockwise) {
    auto* c = new Contour();
    Vertex* first = nullptr;
    Vertex* last = nullptr;
    for (int i = 0; i < n; ++i) {
        const float sign = counterClockwise ? 1.0f : -1.0f;
        const float phi = sign * 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
        auto* v = new Vertex(cx + r * std::cos(phi), cy + r * std::sin(phi), 0);
        if (first == nullptr)
            first = v;
        else {
            last->next = v;
            v->prev = last;
        }
        last = v;
    }
    last->next = first;
    first->prev = last;
    c->setRing(first);
    return c;
}

// A plate of radius 100 mm (2000 vertices) with holes × holes round holes of 200 vertices
// each: the shape of a layer through a perforated part.
std::unique_ptr<CursorList<Contour>> perforatedPlate(int holes) {
    auto list = std::make_unique<CursorList<Contour>>();
    list->append(circle(0, 0, 100, 2000, true));
    const float pitch = 120.0f / static_cast<float>(holes);
    for (int i = 0; i < holes; ++i)
        for (int j = 0; j < holes; ++j)
            list->append(circle(-60 + pitch * (static_cast<float>(i) + 0.5f),
                                -60 + pitch * (static_cast<float>(j) + 0.5f), pitch / 4, 200,
                                false));
    return list;
}

// Classifies every contour of the layer once, as the slicer does.
void BM_LeftSideParityLayer(benchmark::State& state) {
    const auto list = perforatedPlate(static_cast<int>(state.range(0)));
    int edges = 0;
    for (const Contour& c : *list)
        edges += c.vertexCount();
    for (auto _ : state) {
        int inside = 0;
        for (const Contour& c : *list)
            inside += leftSideParity(*list, c) == ParityResult::LeftInside ? 1 : 0;
        benchmark::DoNotOptimize(inside);
    }
    state.counters["contours"] = list->count();
    state.counters["edges"] = edges;
    state.counters["edgeTests/s"] = benchmark::Counter(static_cast<double>(list->count()) * edges *
                                                           static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LeftSideParityLayer)->Arg(2)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

// The parity test with the plain intersection for every edge: what the prepared rays of
// leftSideParity replace. Kept here to measure the gain on the same layers.
ParityResult plainParity(const CursorList<Contour>& list, const Contour& c) {
    if (c.isOpen || c.start == nullptr || c.start->next == nullptr) return ParityResult::Undecided;
    const Vertex& a = *c.start;
    const Vertex& b = *c.start->next;
    const Vertex m((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
    const Line l = perpendicularBisector(a, b);
    Vertex p, q;
    if (l.kind == LineKind::Vertical) {
        p = Vertex(l.first, -WORK_HALF_SIDE, 0);
        q = Vertex(l.first, WORK_HALF_SIDE, 0);
    } else if (clipLineToWorkArea(l.first, l.second, p, q) != 2) {
        return ParityResult::Undecided;
    }
    if (cross(vectorBetween(a, b), vectorBetween(m, p)).z < 0) std::swap(p, q);
    int left = -1, right = -1;
    for (const Contour& k : list) {
        Vertex* u = k.start;
        if (u == nullptr) continue;
        do {
            Vertex* n = u->next;
            if (n == nullptr) break;
            Vertex x;
            if (segmentIntersectionByLines(m, p, *u, *n, x)) ++left;
            if (segmentIntersectionByLines(m, q, *u, *n, x)) ++right;
            u = n;
        } while (u != k.start);
    }
    if (left < 0 || right < 0 || (left + right) % 2 == 0) return ParityResult::Undecided;
    return left % 2 == 1 ? ParityResult::LeftInside : ParityResult::LeftOutside;
}

class SilentReporter final : public Reporter {
  public:
    void report(const Message&, int) override {}
};

// The sliced layers of a model (0.25 mm layers), made once per model and kept.
const Solid* slicedModel(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Solid>> cache;
    auto found = cache.find(name);
    if (found != cache.end()) return found->second.get();
    auto solid = std::make_unique<Solid>();
    const std::filesystem::path path = std::filesystem::path(VEK_MODELS_DIR) / name;
    if (!loadStl(path, *solid).ok()) return nullptr;
    solid->params.setLayerThickness(0.25f);
    SilentReporter reporter;
    Slicer(ProcessKind::Fdm, reporter).sliceUniform(*solid);
    return cache.emplace(name, std::move(solid)).first->second.get();
}

// Every closed contour of every layer against its layer, as the slicer's classification
// asks; range(1) = 1 takes the plain form.
void BM_LeftSideParityModel(benchmark::State& state, const std::string& name) {
    const Solid* solid = slicedModel(name);
    if (solid == nullptr) {
        state.SkipWithError("model not found");
        return;
    }
    const bool plain = state.range(0) == 1;
    long edgeTests = 0;
    for (const Layer& layer : solid->layers) {
        long edges = 0;
        for (const Contour& c : layer.contours)
            edges += c.vertexCount();
        edgeTests += edges * layer.contours.count();
    }
    for (const Layer& layer : solid->layers)
        for (const Contour& c : layer.contours)
            if (leftSideParity(layer.contours, c) != plainParity(layer.contours, c)) {
                state.SkipWithError("prepared and plain parity differ");
                return;
            }
    for (auto _ : state) {
        int inside = 0;
        for (const Layer& layer : solid->layers)
            for (const Contour& c : layer.contours) {
                const ParityResult r =
                    plain ? plainParity(layer.contours, c) : leftSideParity(layer.contours, c);
                inside += r == ParityResult::LeftInside ? 1 : 0;
            }
        benchmark::DoNotOptimize(inside);
    }
    state.counters["layers"] = solid->layers.count();
    state.counters["edgeTests/s"] =
        benchmark::Counter(static_cast<double>(edgeTests) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_LeftSideParityModel, counter, std::string("counter.unitsmm.STL"))
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LeftSideParityModel, robot, std::string("UltimakerRobot_support.stl"))
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vek
