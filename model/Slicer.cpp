#include "model/Slicer.hpp"

#include "base/HugePages.hpp"
#include "model/FacetSweep.hpp"
#include "model/LayerBodies.hpp"
#include "model/ParallelFor.hpp"
#include "model/SliceForms.hpp"
#include "model/SlicerChain.hpp"
#include "model/SlicerClassify.hpp"
#include "model/SlicerParts.hpp"
#include "model/SlicerPlan.hpp"
#include "model/SlicerRechain.hpp"

#include <algorithm>
#include <span>
#include <vector>

namespace vek {

namespace {

std::vector<Layer*> layerVector(CursorList<Layer>& layers) {
    std::vector<Layer*> v;
    v.reserve(static_cast<std::size_t>(layers.count()));
    for (Layer& l : layers)
        v.push_back(&l);
    return v;
}

// Side of a vertex height against the plane: compared exactly.
int sideOf(float zi, float z) {
    if (zi > z) return 1;
    if (zi < z) return -1;
    return 0;
}

// The point at height z on the edge from p towards q.
Vertex edgePoint(const Vector3& p, const Vector3& q, float z) {
    const float x = p.x + (q.x - p.x) * (z - p.z) / (q.z - p.z);
    const float y = p.y + (q.y - p.y) * (z - p.z) / (q.z - p.z);
    return Vertex(x, y, z);
}

std::vector<const Facet*> facetVector(const std::vector<Facet>& facets) {
    std::vector<const Facet*> v;
    reserveInHugePages(v, facets.size());
    for (const Facet& f : facets)
        v.push_back(&f);
    return v;
}

std::vector<float> heightsOf(const std::vector<Layer*>& stack) {
    std::vector<float> z;
    z.reserve(stack.size());
    for (const Layer* layer : stack)
        z.push_back(layer->z);
    return z;
}

// The indexed cutting pass: each layer visits only the facets that reach its height.
class StackCutter {
  public:
    StackCutter(CursorList<Layer>& layers, const std::vector<Facet>& facets, std::size_t runs)
        : stack_(layerVector(layers)), facets_(facetVector(facets)),
          sweep_(facets, heightsOf(stack_), runs) {}

    std::size_t runCount() const { return sweep_.chunkCount(); }
    const std::vector<const Facet*>& facets() const { return facets_; }

    // Cuts every layer of one run of the sweep: start(facets) is told how many facets reach
    // the next layer, segment(layer, cut, facet) takes each cut segment in facet order,
    // done(layer) each layer once it is cut.
    template <typename Start, typename Segment, typename Done>
    void cutRun(std::size_t run, Start&& start, Segment&& segment, Done&& done) const {
        sweep_.walkChunk(run, [&](std::size_t i, std::span<const std::uint32_t> reaching) {
            Layer& layer = *stack_[i];
            start(reaching.size());
            for (std::uint32_t f : reaching) {
                const FacetCut cut = Slicer::cutFacet(*facets_[f], layer.z);
                if (cut.count == 2) segment(layer, cut, static_cast<std::int32_t>(f));
            }
            done(layer);
        });
    }

  private:
    std::vector<Layer*> stack_;
    std::vector<const Facet*> facets_;
    FacetSweep sweep_;
};

// Runs of the sweep per worker thread: enough that the workers share the stack evenly,
// few enough that the searches that start the runs cost little.
constexpr std::size_t RUNS_PER_THREAD = 4;

// Facet visits or cut points of a whole stack below which starting threads costs more than
// it saves.
constexpr std::size_t PARALLEL_WORK = 10000;

// A measure of the cutting work of a stack, for the choice of threads only.
std::size_t cutWork(const CursorList<Layer>& layers, const std::vector<Facet>& facets) {
    return facets.size() + static_cast<std::size_t>(layers.count());
}

} // namespace

Slicer::Slicer(ProcessKind kind, Reporter& reporter, SlicerOptions options)
    : kind_(kind), reporter_(reporter), options_(options) {}

int Slicer::threadsFor(std::size_t work) const {
    if (options_.forms != nullptr) return 1;
    if (options_.threads > 0) return options_.threads;
    return work < PARALLEL_WORK ? 1 : hardwareThreads();
}

bool Slicer::tooLargeForTable(const BoundingBox& box) {
    return box.maxX - box.minX > TABLE_SIZE_LIMIT || box.maxY - box.minY > TABLE_SIZE_LIMIT;
}

void Slicer::classifyAndUnite(Solid& solid) const {
    const int threads = threadsFor(solid.facets.size());
    classifyContours(solid.layers, threads);
    uniteOverlappingBodies(solid.layers, solid.facets, threads);
}

SliceOutcome Slicer::sliceUniform(Solid& solid) {
    const bool tooLarge = tooLargeForTable(solid.box);
    if (!planUniformLayers(solid.layers, solid.params, solid.box.minZ, solid.box.maxZ))
        return SliceOutcome::Refused;
    cutAndChain(solid.layers, solid.facets);
    classifyAndUnite(solid);
    solid.layers.reset();
    return tooLarge ? SliceOutcome::TooLarge : SliceOutcome::Done;
}

SliceOutcome Slicer::sliceFromRecords(Solid& solid, CursorList<LayerParams>& records) {
    if (!planLayersFromRecords(solid.layers, records, solid.box.maxZ)) return SliceOutcome::Refused;
    cutAndChain(solid.layers, solid.facets);
    classifyAndUnite(solid);
    solid.layers.reset();
    return SliceOutcome::Done;
}

bool Slicer::planUniformLayers(CursorList<Layer>& layers, LayerParams& params, float zmin,
                               float zmax) {
    if (auto refusal = checkUniformPlan(params, zmin, zmax)) {
        reporter_.report(*refusal, 0);
        return false;
    }
    planUniform(layers, params, zmin, zmax, kind_);
    return true;
}

bool Slicer::planLayersFromRecords(CursorList<Layer>& layers, CursorList<LayerParams>& records,
                                   float zmax) {
    if (auto refusal = checkRecordPlan(records, zmax, kind_)) {
        reporter_.report(*refusal, 0);
        return false;
    }
    planFromRecords(layers, records, zmax, kind_);
    return true;
}

FacetCut Slicer::cutFacet(const Facet& facet, float z) {
    FacetCut cut;
    const int s0 = sideOf(facet.v[0].z, z);
    const int s1 = sideOf(facet.v[1].z, z);
    const int s2 = sideOf(facet.v[2].z, z);
    if (s0 == s1 && s1 == s2) return cut;
    auto add = [&cut](const Vertex& p, CutFrom from) {
        if (cut.count == 0) {
            cut.p1 = p;
            cut.from1 = from;
        } else {
            cut.p2 = p;
            cut.from2 = from;
        }
        ++cut.count;
    };
    // A point of an edge with an end on the plane is that corner.
    auto from = [](int sa, int sb, CutFrom a, CutFrom b, CutFrom edge) {
        return sa == 0 ? a : sb == 0 ? b : edge;
    };
    if (s0 != s1)
        add(edgePoint(facet.v[0], facet.v[1], z),
            from(s0, s1, CutFrom::Corner0, CutFrom::Corner1, CutFrom::Edge01));
    // The second vertex on the plane between the other two: edge 1-2 would only give that
    // vertex again, so the segment would end there and the contour would stay open; the
    // crossing lies on edge 0-2.
    const bool middleOnPlane = s1 == 0 && s0 == -s2;
    if (s1 != s2 && !middleOnPlane)
        add(edgePoint(facet.v[1], facet.v[2], z),
            from(s1, s2, CutFrom::Corner1, CutFrom::Corner2, CutFrom::Edge12));
    if (s2 != s0 && cut.count < 2)
        add(edgePoint(facet.v[0], facet.v[2], z),
            from(s0, s2, CutFrom::Corner0, CutFrom::Corner2, CutFrom::Edge02));
    return cut;
}

void Slicer::cutLayers(CursorList<Layer>& layers, const std::vector<Facet>& facets) const {
    if (options_.forms != nullptr) {
        for (Layer& layer : layers)
            options_.forms->cutLayer(layer, facets);
        return;
    }
    const int threads = threadsFor(cutWork(layers, facets));
    const StackCutter cutter(layers, facets, RUNS_PER_THREAD * static_cast<std::size_t>(threads));
    parallelFor(cutter.runCount(), threads, [&](std::size_t run) {
        cutter.cutRun(
            run, [](std::size_t) {},
            [](Layer& layer, const FacetCut& cut, std::int32_t f) {
                appendCutSegment(layer, cut, f);
            },
            [](Layer&) {});
    });
}

void Slicer::cutAndChain(CursorList<Layer>& layers, const std::vector<Facet>& facets) const {
    if (options_.forms != nullptr) {
        cutLayers(layers, facets);
        chainContours(layers, facets);
        return;
    }
    // Layers are independent once planned: each is chained right after it is cut, so the
    // cut ends of only one layer per thread exist at once, in one array that a run reuses
    // layer after layer (sized for the facets that reach each, so it never grows by copying).
    const int threads = threadsFor(cutWork(layers, facets));
    const StackCutter cutter(layers, facets, RUNS_PER_THREAD * static_cast<std::size_t>(threads));
    parallelFor(cutter.runCount(), threads, [&](std::size_t run) {
        std::vector<CutEnd> ends;
        cutter.cutRun(
            run, [&ends](std::size_t facets) { reserveInHugePages(ends, 2 * facets); },
            [&ends](Layer&, const FacetCut& cut, std::int32_t f) { appendCutEnds(ends, cut, f); },
            [&](Layer& layer) {
                chainLayerEnds(layer, ends, cutter.facets());
                ends.clear();
            });
    });
}

void Slicer::chainContours(CursorList<Layer>& layers, const std::vector<Facet>& facets) const {
    chainStack(layers, facetVector(facets));
}

void Slicer::chainContours(CursorList<Layer>& layers) const {
    chainStack(layers, {});
}

void Slicer::chainStack(CursorList<Layer>& layers, const std::vector<const Facet*>& facets) const {
    std::vector<Layer*> stack = layerVector(layers);
    const SliceForms* form = options_.forms;
    if (form != nullptr) {
        for (Layer* layer : stack)
            chainLayer(*layer, facets, form);
        return;
    }
    std::size_t points = 0;
    for (const Layer* layer : stack)
        points += static_cast<std::size_t>(layer->cutPoints.count());
    parallelFor(stack.size(), threadsFor(points),
                [&](std::size_t i) { chainLayer(*stack[i], facets, form); });
}

bool Slicer::classifyContours(CursorList<Layer>& layers, int threads) const {
    // A layer that cannot be classified in full leaves the layers above it untouched: each
    // is a slice of its own, and the layers can be classified side by side.
    std::vector<Layer*> stack = layerVector(layers);
    std::vector<BufferedReporter> held(stack.size());
    std::vector<char> complete(stack.size(), 0);
    parallelFor(stack.size(), threads, [&](std::size_t i) {
        complete[i] =
            classifyLayer(*stack[i], static_cast<int>(i) + 1, held[i], options_.forms == nullptr)
                ? 1
                : 0;
    });
    for (BufferedReporter& messages : held)
        messages.replay(&reporter_);
    return std::all_of(complete.begin(), complete.end(), [](char c) { return c != 0; });
}

} // namespace vek
