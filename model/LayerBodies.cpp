/*
 * Groups the facets into shells once, then unites the contours of each layer in parallel through a
 * lookup from contour to shell. The shells are only read while the tasks run, and each task
 * changes the contours of its own layer.
 */
#include "model/LayerBodies.hpp"

#include "geometry/LayerUnion.hpp"
#include "model/ParallelFor.hpp"
#include "model/Shells.hpp"

#include <atomic>
#include <vector>

namespace vek {

int uniteOverlappingBodies(CursorList<Layer>& layers, const std::vector<Facet>& facets,
                           int threads) {
    if (layers.empty() || facets.empty()) return 0;
    const Shells shells = findShells(facets);
    // One shell: nothing can overlap it, and its contours are the slicer's own.
    if (shells.count() < 2) return 0;
    const ShellOfContour shellOf = [&shells](const Contour& c) {
        // A contour without a valid source facet gets a default ShellRef instead of an index
        // outside the table.
        if (c.sourceFacet < 0 ||
            static_cast<std::size_t>(c.sourceFacet) >= shells.shellOfFacet.size())
            return ShellRef{};
        const std::int32_t s = shells.shellOfFacet[static_cast<std::size_t>(c.sourceFacet)];
        return ShellRef{s, shells.weight(s)};
    };
    // The tasks pick layers by index, so pointers to them are gathered first.
    std::vector<Layer*> stack;
    for (Layer& layer : layers)
        stack.push_back(&layer);
    // Atomic because tasks on different threads may raise it at the same moment.
    std::atomic<int> replaced{0};
    parallelFor(stack.size(), threads, [&](std::size_t i) {
        if (uniteLayerShells(stack[i]->contours, shellOf) == LayerUnionResult::Replaced) ++replaced;
    });
    return replaced.load();
}

} // namespace vek
