#pragma once

#include "base/Vertex.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vek {

// Which facets reach each layer height (lowest z ≤ height ≤ highest z, from the true
// extremes of the three vertices), found by a sweep upwards over the facets sorted by their
// lowest z: a height sees the facets still open at the one below it plus those that start
// in between, so no list per height is ever stored. A facet that does not reach a height
// cannot be cut by it, so visiting only these, in facet order, gives the cuts of the full
// facets × layers walk in the same order. A facet with a NaN z reaches every height (a NaN
// vertex is on every plane); a NaN height is reached by none.
//
// The heights are swept in `chunks` runs of neighbouring heights that can be walked at the
// same time; each run starts from a search of its own.
class FacetSweep {
  public:
    FacetSweep(std::span<const Facet> facets, const std::vector<float>& heights,
               std::size_t chunks);

    std::size_t chunkCount() const { return chunkBegin_.size() - 1; }
    // Calls visit(height index, facet indices rising) for every height of the run, lowest
    // first (heights given twice in the same order as in the list).
    void
    walkChunk(std::size_t chunk,
              const std::function<void(std::size_t, std::span<const std::uint32_t>)>& visit) const;

  private:
    std::vector<float> low_, high_;        // per facet; ±infinity for a facet with a NaN z
    std::vector<std::uint32_t> byLow_;     // facet indices by rising lowest z
    std::vector<float> sortedLow_;         // low_ in the order of byLow_
    std::vector<std::size_t> heightOrder_; // height indices by rising height, NaN left out
    std::vector<float> sortedHeight_;
    std::vector<std::size_t> chunkBegin_; // into heightOrder_; one extra at the end
};

} // namespace vek
