#pragma once

#include "base/Vertex.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vek {

// For every layer height, the facets whose z range reaches it (lowest z ≤ height ≤ highest
// z, from the true extremes of the three vertices), in facet order. A facet that does not
// reach a height cannot be cut by it, so visiting only these gives the cuts of the full
// facets × layers walk in the same order. A facet with a NaN z is listed at every height
// (a NaN vertex is on every plane); a NaN height lists nothing.
class FacetIndex {
  public:
    FacetIndex(const std::vector<const Facet*>& facets, const std::vector<float>& heights);

    // Indices into the facet vector, rising.
    std::span<const std::uint32_t> facetsAt(std::size_t height) const {
        return {facetIds_.data() + begin_[height], facetIds_.data() + begin_[height + 1]};
    }

    // Entries over all heights: the facet visits of a cutting pass.
    std::size_t size() const { return facetIds_.size(); }

  private:
    std::vector<std::size_t> begin_; // per height, into facetIds_; one extra at the end
    std::vector<std::uint32_t> facetIds_;
};

} // namespace vek
