/*
 * Offers the slicer's steps as exhaustive searches behind one shared, stateless object: each facet
 * is tried against the layer, and feature keys are compared pairwise.
 */
#include "reference/SlicerReference.hpp"

#include "model/Slicer.hpp"
#include "model/SlicerLinearChain.hpp"
#include "model/SlicerParts.hpp"

namespace vek::reference {

namespace {

class PlainSliceForms final : public SliceForms {
  public:
    void cutLayer(Layer& layer, const std::vector<Facet>& facets) const override {
        std::int32_t index = 0;
        for (const Facet& f : facets) {
            const FacetCut cut = Slicer::cutFacet(f, layer.z);
            if (cut.count == 2) appendCutSegment(layer, cut, index);
            // Counts uncut facets too, so a segment carries its facet's place in the list.
            ++index;
        }
    }

    void chainLayer(Layer& layer) const override { chainLayerLinear(layer); }

    std::vector<std::uint32_t>
    featureGroups(const std::vector<std::optional<MeshFeature>>& keys) const override {
        std::vector<std::uint32_t> group(keys.size(), NO_FEATURE_GROUP);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!keys[i]) continue;
            // A group is named after its first member: keys A, none, B, A give 0,
            // NO_FEATURE_GROUP, 2, 0.
            group[i] = static_cast<std::uint32_t>(i);
            for (std::size_t j = 0; j < i; ++j) {
                if (keys[j] && *keys[j] == *keys[i]) {
                    group[i] = group[j];
                    break;
                }
            }
        }
        return group;
    }
};

} // namespace

const SliceForms& sliceForms() {
    static const PlainSliceForms forms;
    return forms;
}

} // namespace vek::reference
