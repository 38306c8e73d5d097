/*
 * Supplies benchmarks with their input: vertex rings linked by ChainBuilder, and solids loaded
 * from STL files. preparedModel hands a freshly loaded solid to the caller's prepare step, where
 * sliceFdm can do the slicing. The result stays in a static cache until exit.
 */
#include "BenchModels.hpp"

#include "base/Reporter.hpp"
#include "model/Slicer.hpp"
#include "model/StlReader.hpp"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace vek::bench {

void ChainBuilder::add(Vertex* v) {
    if (first == nullptr) {
        first = v;
    } else {
        last->next = v;
        v->prev = last;
    }
    last = v;
}

Contour* ChainBuilder::ring() {
    // A single vertex becomes its own neighbour. first and last stay set, so use a builder for one
    // ring.
    last->next = first;
    first->prev = last;
    auto* c = new Contour();
    c->setRing(first);
    return c;
}

Contour* regularPolygon(float cx, float cy, float r, int n, bool counterClockwise, float z) {
    ChainBuilder chain;
    for (int i = 0; i < n; ++i) {
        // Negating the angle reverses the walk but leaves vertex 0 at (cx + r, cy).
        const float sign = counterClockwise ? 1.0f : -1.0f;
        const float phi = sign * 6.2831855f * static_cast<float>(i) / static_cast<float>(n);
        chain.add(new Vertex(cx + r * std::cos(phi), cy + r * std::sin(phi), z));
    }
    return chain.ring();
}

const Solid* preparedModel(const std::string& tag, const std::string& name,
                           const std::function<void(Solid&)>& prepare) {
    static std::map<std::pair<std::string, std::string>, std::unique_ptr<Solid>> cache;
    const auto key = std::make_pair(tag, name);
    const auto found = cache.find(key);
    if (found != cache.end()) return found->second.get();
    auto solid = std::make_unique<Solid>();
    // A failed load is not cached, so the next call tries the file again; an exception from
    // prepare also leaves the cache unchanged.
    if (!loadStl(std::filesystem::path(VEK_MODELS_DIR) / name, *solid).ok()) return nullptr;
    prepare(*solid);
    return cache.emplace(key, std::move(solid)).first->second.get();
}

void sliceFdm(Solid& solid) {
    SilentReporter reporter;
    // A refused slice would leave nothing to measure.
    if (Slicer(ProcessKind::Fdm, reporter).sliceUniform(solid) == SliceOutcome::Refused)
        throw std::runtime_error("the model cannot be sliced at the FDM defaults");
}

} // namespace vek::bench
