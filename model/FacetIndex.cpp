/*
 * Lists, for each layer height, the facets whose z range touches it. The heights are sorted so
 * that binary search finds each facet's run of them. One pass over the facets counts the entries
 * per height, and a second writes facet numbers into one array divided by those counts.
 */
#include "model/FacetIndex.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vek {

namespace {

struct SortedHeights {
    std::vector<float> z;            // rising, NaN heights left out
    std::vector<std::size_t> height; // the original index of each entry of z
};

SortedHeights sortHeights(const std::vector<float>& heights) {
    std::vector<std::size_t> order(heights.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // NaN compares false with everything, which would break the ordering that the sort and the
    // binary searches need.
    std::erase_if(order, [&](std::size_t i) { return std::isnan(heights[i]); });
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return heights[a] < heights[b]; });
    SortedHeights s;
    s.height = order;
    s.z.reserve(order.size());
    for (std::size_t i : order)
        s.z.push_back(heights[i]);
    return s;
}

// The entries of the sorted heights that the facet reaches: [first, last).
std::pair<std::size_t, std::size_t> reach(const Facet& f, const std::vector<float>& z) {
    const float z0 = f.v[0].z, z1 = f.v[1].z, z2 = f.v[2].z;
    if (std::isnan(z0) || std::isnan(z1) || std::isnan(z2)) return {0, z.size()};
    const float lo = std::min({z0, z1, z2});
    const float hi = std::max({z0, z1, z2});
    // Both extremes count as reached: with heights 0, 1, 2, 3 a facet from 1 to 2.5 gives [1, 3),
    // so heights 1 and 2.
    const auto first = std::lower_bound(z.begin(), z.end(), lo) - z.begin();
    const auto last = std::upper_bound(z.begin(), z.end(), hi) - z.begin();
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(std::max(first, last))};
}

} // namespace

FacetIndex::FacetIndex(const std::vector<const Facet*>& facets, const std::vector<float>& heights) {
    const SortedHeights sorted = sortHeights(heights);
    std::vector<std::pair<std::size_t, std::size_t>> reaches;
    reaches.reserve(facets.size());
    std::vector<std::size_t> counts(heights.size() + 1, 0);
    for (const Facet* f : facets) {
        reaches.push_back(reach(*f, sorted.z));
        for (std::size_t k = reaches.back().first; k < reaches.back().second; ++k)
            ++counts[sorted.height[k]];
    }
    // Running totals: counts 2, 0, 3 give 0, 2, 2, 5, so the middle height has an empty range and
    // the last value sizes facetIds_.
    begin_.assign(heights.size() + 1, 0);
    for (std::size_t h = 0; h < heights.size(); ++h)
        begin_[h + 1] = begin_[h] + counts[h];
    facetIds_.resize(begin_.back());
    std::vector<std::size_t> fill(begin_.begin(), begin_.end() - 1);
    // Walking the facets in rising order keeps each height's list rising, while fill advances and
    // begin_ stays intact.
    for (std::size_t i = 0; i < facets.size(); ++i)
        for (std::size_t k = reaches[i].first; k < reaches[i].second; ++k)
            facetIds_[fill[sorted.height[k]]++] = static_cast<std::uint32_t>(i);
}

} // namespace vek
