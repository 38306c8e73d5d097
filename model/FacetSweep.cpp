/*
 * Sorts the facets by lowest z and the heights by value once, in the constructor, so that each
 * walk only moves forward through both. walkChunk keeps a list of the facets still open, drops
 * those that end below the next height, merges in those that start up to it and passes the list to
 * the visitor. Walks write only their own local lists, so several runs can go on at once if the
 * visitor allows it.
 */
#include "model/FacetSweep.hpp"

#include "base/HugePages.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace vek {

FacetSweep::FacetSweep(std::span<const Facet> facets, const std::vector<float>& heights,
                       std::size_t chunks) {
    constexpr float INF = std::numeric_limits<float>::infinity();
    reserveInHugePages(low_, facets.size());
    reserveInHugePages(high_, facets.size());
    for (const Facet& f : facets) {
        const float z0 = f.v[0].z, z1 = f.v[1].z, z2 = f.v[2].z;
        const bool nan = std::isnan(z0) || std::isnan(z1) || std::isnan(z2);
        // An infinite range passes both tests of the sweep at every finite height, and keeps NaN
        // out of the sort below, whose comparison would not be a valid order with it.
        low_.push_back(nan ? -INF : std::min({z0, z1, z2}));
        high_.push_back(nan ? INF : std::max({z0, z1, z2}));
    }
    reserveInHugePages(byLow_, facets.size());
    byLow_.resize(facets.size());
    std::iota(byLow_.begin(), byLow_.end(), std::uint32_t{0});
    std::stable_sort(byLow_.begin(), byLow_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return low_[a] < low_[b]; });
    reserveInHugePages(sortedLow_, byLow_.size());
    for (std::uint32_t f : byLow_)
        sortedLow_.push_back(low_[f]);

    heightOrder_.resize(heights.size());
    std::iota(heightOrder_.begin(), heightOrder_.end(), std::size_t{0});
    // NaN must go before the sort for the same reason; positions still refer to the caller's list.
    std::erase_if(heightOrder_, [&](std::size_t i) { return std::isnan(heights[i]); });
    std::stable_sort(heightOrder_.begin(), heightOrder_.end(),
                     [&](std::size_t a, std::size_t b) { return heights[a] < heights[b]; });
    sortedHeight_.reserve(heightOrder_.size());
    for (std::size_t i : heightOrder_)
        sortedHeight_.push_back(heights[i]);

    const std::size_t n = heightOrder_.size();
    const std::size_t runs = std::max<std::size_t>(1, std::min(chunks, n));
    // Ten heights in 3 runs give the bounds 0, 3, 6, 10; no heights give one empty run, 0 to 0.
    for (std::size_t c = 0; c <= runs; ++c)
        chunkBegin_.push_back(n * c / runs);
}

void FacetSweep::walkChunk(
    std::size_t chunk,
    const std::function<void(std::size_t, std::span<const std::uint32_t>)>& visit) const {
    std::vector<std::uint32_t> open;     // facets reaching the last height, rising
    std::vector<std::uint32_t> entering; // facets that start up to the next height
    std::vector<std::uint32_t> merged;
    // Starting from 0 makes the first height of a run gather every facet that starts at or below
    // it, so no earlier run is needed.
    std::size_t started = 0; // into byLow_: facets whose lowest z was passed
    for (std::size_t k = chunkBegin_[chunk]; k < chunkBegin_[chunk + 1]; ++k) {
        const float z = sortedHeight_[k];
        // Heights only rise within a run, so a facet dropped here cannot be needed again.
        std::erase_if(open, [&](std::uint32_t f) { return high_[f] < z; });
        const std::size_t upTo = static_cast<std::size_t>(
            std::upper_bound(sortedLow_.begin(), sortedLow_.end(), z) - sortedLow_.begin());
        entering.clear();
        for (; started < upTo; ++started) {
            const std::uint32_t f = byLow_[started];
            // A facet lying wholly between two heights is passed over here and never opened.
            if (high_[f] >= z) entering.push_back(f);
        }
        // Facets enter by lowest z, but the merge needs both lists in index order.
        std::sort(entering.begin(), entering.end());
        merged.clear();
        std::merge(open.begin(), open.end(), entering.begin(), entering.end(),
                   std::back_inserter(merged));
        open.swap(merged);
        // The span views a local list that the next height changes, so it holds only during the
        // call.
        visit(heightOrder_[k], open);
    }
}

} // namespace vek
