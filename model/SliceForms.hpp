#pragma once

#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "base/Vertex.hpp"
#include "model/CutOrigin.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace vek {

// Stands for "no group" in a list of feature groups.
inline constexpr std::uint32_t NO_FEATURE_GROUP = 0xffffffffU;

// The searches of the cutting and chaining passes, when the slicer is not to run its own
// indexed forms: the reference forms (tests and benchmarks) implement them plainly, and
// the slicer's result must not depend on which forms ran. A slicer given forms runs on
// one thread.
class SliceForms {
  public:
    virtual ~SliceForms() = default;
    // Appends to the layer's cutPoints the segment ends of every facet cut at its z, two
    // points per segment, facets in list order.
    virtual void cutLayer(Layer& layer, const std::vector<Facet>& facets) const = 0;
    // The tolerance chaining of one layer (chainLayerLinear's rules).
    virtual void chainLayer(Layer& layer) const = 0;
    // For every key, the index of the first key equal to it (itself when it is the first);
    // NO_FEATURE_GROUP for a missing key.
    virtual std::vector<std::uint32_t>
    featureGroups(const std::vector<std::optional<MeshFeature>>& keys) const = 0;
};

} // namespace vek
