// The sweep lists, for every height, the facets whose z range reaches it, in facet order,
// exactly as testing every facet against every height does.

#include "model/FacetSweep.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace vek {
namespace {

std::vector<std::vector<std::uint32_t>> plainReach(const std::vector<Facet>& facets,
                                                   const std::vector<float>& heights) {
    std::vector<std::vector<std::uint32_t>> out(heights.size());
    for (std::size_t h = 0; h < heights.size(); ++h) {
        if (std::isnan(heights[h])) continue;
        for (std::size_t f = 0; f < facets.size(); ++f) {
            const Facet& t = facets[f];
            const float z[3] = {t.v[0].z, t.v[1].z, t.v[2].z};
            const bool nan = std::isnan(z[0]) || std::isnan(z[1]) || std::isnan(z[2]);
            const float lo = std::min({z[0], z[1], z[2]});
            const float hi = std::max({z[0], z[1], z[2]});
            if (nan || (lo <= heights[h] && heights[h] <= hi))
                out[h].push_back(static_cast<std::uint32_t>(f));
        }
    }
    return out;
}

std::vector<std::vector<std::uint32_t>> sweptReach(const std::vector<Facet>& facets,
                                                   const std::vector<float>& heights,
                                                   std::size_t chunks) {
    std::vector<std::vector<std::uint32_t>> out(heights.size());
    const FacetSweep sweep(facets, heights, chunks);
    for (std::size_t c = 0; c < sweep.chunkCount(); ++c)
        sweep.walkChunk(c, [&](std::size_t h, std::span<const std::uint32_t> reaching) {
            out[h].assign(reaching.begin(), reaching.end());
        });
    return out;
}

TEST(FacetSweep, ListsTheFacetsOfEveryHeightAsThePlainWalkDoes) {
    std::mt19937 random(7);
    // Heights on a coarse grid, so that facets often start or end exactly on a plane.
    std::uniform_int_distribution<int> grid(0, 40);
    const float step = 0.25f;
    std::vector<Facet> facets(400);
    for (Facet& f : facets)
        for (Vector3& v : f.v)
            v.set(0, 0, static_cast<float>(grid(random)) * step);
    facets[17].v[1].z = std::numeric_limits<float>::quiet_NaN();         // on every plane
    facets[250].v[0].z = facets[250].v[1].z = facets[250].v[2].z = 3.0f; // flat
    std::vector<float> heights;
    for (int i = 0; i < 45; ++i)
        heights.push_back(static_cast<float>(grid(random)) * step);
    heights.push_back(2.0f); // the same height twice
    heights.push_back(2.0f);
    heights.push_back(std::numeric_limits<float>::quiet_NaN()); // reached by none
    heights.push_back(-1.0f);                                   // below every facet
    heights.push_back(100.0f);                                  // above every facet
    const auto plain = plainReach(facets, heights);
    for (std::size_t chunks : {std::size_t{1}, std::size_t{3}, std::size_t{8}, std::size_t{500}})
        EXPECT_EQ(sweptReach(facets, heights, chunks), plain) << chunks << " runs";
}

TEST(FacetSweep, NoHeightsOrNoFacets) {
    const std::vector<Facet> none;
    EXPECT_EQ(sweptReach(none, {1.0f, 2.0f}, 2), (std::vector<std::vector<std::uint32_t>>(2)));
    std::vector<Facet> one(1);
    one[0].v[1].z = 1;
    EXPECT_TRUE(sweptReach(one, {}, 4).empty());
}

} // namespace
} // namespace vek
