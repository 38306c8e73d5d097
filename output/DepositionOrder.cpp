/*
 * Puts the paths of a layer into writing order by sequence number, in two different ways. The FDM
 * orders use a counting sort: all paths are counted, the counts become start slots, and the same
 * paths are then placed in the same order. The G-code order instead records the first path per
 * number and walks up from 1 until a number is free. The results hold pointers into the layer's
 * lists, so they are valid only while those paths stay in place.
 */
#include "output/DepositionOrder.hpp"

#include <cstddef>

namespace vek {
namespace {

// Stable bucket sort by sequence number over 0..limit: the blocks are appended list by
// list, so within one number the lists keep their order and each list its own.
class SequenceBuckets {
  public:
    // One entry per number 0..limit plus one, because counts are stored one place up. With limit 3
    // there are 5 entries, and numbers 0 to 3 pass inRange.
    explicit SequenceBuckets(int limit) : counts_(static_cast<std::size_t>(limit) + 2, 0) {}

    bool inRange(std::int32_t seq) const {
        return seq >= 0 && static_cast<std::size_t>(seq) + 1 < counts_.size();
    }
    // Counting at seq + 1 leaves, after the running sum, entry seq holding the number of blocks
    // with a smaller number, which is its first slot.
    void count(std::int32_t seq) {
        if (inRange(seq)) ++counts_[static_cast<std::size_t>(seq) + 1];
    }
    // After every block has been counted: slots for the blocks.
    void allocate(std::vector<LayerBlock>& out) {
        // Numbers 2, 0, 2 with limit 3 give counts 0 1 0 2 0 and sums 0 1 1 3 3: number 0 starts
        // at slot 0, number 2 at slot 1, and three slots are made.
        for (std::size_t i = 1; i < counts_.size(); ++i)
            counts_[i] += counts_[i - 1];
        out.assign(counts_.back(), LayerBlock{});
    }
    // Advances the slot of its number, so equal numbers land side by side in call order. The
    // blocks placed must be exactly those counted, or one number runs into the slots of the next.
    void place(std::vector<LayerBlock>& out, std::int32_t seq, const LayerBlock& block) {
        if (inRange(seq)) out[counts_[static_cast<std::size_t>(seq)]++] = block;
    }

  private:
    std::vector<std::size_t> counts_; // counts, then running start slots, by number
};

} // namespace

std::vector<LayerBlock> fdmPartOrder(const Layer& layer) {
    const int limit =
        layer.contourPasses.count() + layer.rasterPaths.count() + layer.crossRasterPaths.count();
    SequenceBuckets buckets(limit);
    for (const Contour& c : layer.contourPasses)
        buckets.count(c.sequenceNumber);
    for (const Path& p : layer.rasterPaths)
        buckets.count(p.sequenceNumber);
    for (const Path& p : layer.crossRasterPaths)
        buckets.count(p.sequenceNumber);
    std::vector<LayerBlock> out;
    buckets.allocate(out);
    for (const Contour& c : layer.contourPasses)
        buckets.place(out, c.sequenceNumber, {BlockSource::Contour, &c, nullptr});
    for (const Path& p : layer.rasterPaths)
        buckets.place(out, p.sequenceNumber, {BlockSource::Raster, nullptr, &p});
    for (const Path& p : layer.crossRasterPaths)
        buckets.place(out, p.sequenceNumber, {BlockSource::CrossRaster, nullptr, &p});
    return out;
}

std::vector<const Path*> fdmSupportOrder(const Layer& layer) {
    SequenceBuckets buckets(layer.supportPaths.count());
    for (const Path& p : layer.supportPaths)
        buckets.count(p.sequenceNumber);
    std::vector<LayerBlock> blocks;
    buckets.allocate(blocks);
    // The source tag only fills the block here; just the path pointer is read back below.
    for (const Path& p : layer.supportPaths)
        buckets.place(blocks, p.sequenceNumber, {BlockSource::Raster, nullptr, &p});
    std::vector<const Path*> out;
    out.reserve(blocks.size());
    for (const LayerBlock& b : blocks)
        out.push_back(b.path);
    return out;
}

std::vector<LayerBlock> kavonOrder(const Layer& layer) {
    // The walk cannot pass a number above the count of both lists: each step needs a path.
    const std::size_t limit = static_cast<std::size_t>(layer.contourPasses.count()) +
                              static_cast<std::size_t>(layer.rasterPaths.count()) + 1;
    std::vector<const Contour*> contourAt(limit + 1, nullptr);
    std::vector<const Path*> rasterAt(limit + 1, nullptr);
    auto slot = [limit](std::int32_t seq) {
        return seq >= 1 && static_cast<std::size_t>(seq) <= limit;
    };
    for (const Contour& c : layer.contourPasses) {
        // A negative number wraps to a huge index here, which is harmless because slot() is tested
        // before the index is used.
        const auto i = static_cast<std::size_t>(c.sequenceNumber);
        // Only the first path with a number is kept; later ones with the same number are dropped,
        // unlike in the FDM orders.
        if (slot(c.sequenceNumber) && contourAt[i] == nullptr) contourAt[i] = &c;
    }
    for (const Path& p : layer.rasterPaths) {
        const auto i = static_cast<std::size_t>(p.sequenceNumber);
        if (slot(p.sequenceNumber) && rasterAt[i] == nullptr) rasterAt[i] = &p;
    }
    std::vector<LayerBlock> out;
    for (std::size_t i = 1; i <= limit; ++i) {
        // Contours 1, 2, 4 and raster 2 give contour 1, contour 2, raster 2; the walk stops at 3,
        // so contour 4 is left out.
        if (contourAt[i] == nullptr && rasterAt[i] == nullptr) break;
        if (contourAt[i] != nullptr) out.push_back({BlockSource::Contour, contourAt[i], nullptr});
        if (rasterAt[i] != nullptr) out.push_back({BlockSource::Raster, nullptr, rasterAt[i]});
    }
    return out;
}

} // namespace vek
