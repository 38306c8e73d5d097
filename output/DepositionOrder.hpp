#pragma once

#include "base/Contour.hpp"
#include "base/Layer.hpp"
#include "base/Path.hpp"

#include <vector>

namespace vek {

// Which list of its layer a block comes from.
enum class BlockSource { Contour, Raster, CrossRaster };

// One path of a layer in the order a machine file writes it: a contour pass (`contour`
// set) or a raster path (`path` set).
struct LayerBlock {
    BlockSource source = BlockSource::Contour;
    const Contour* contour = nullptr;
    const Path* path = nullptr;

    bool operator==(const LayerBlock&) const = default;
};

// The FDM job's order of a part layer: for k = 0, 1, …, N (N = number of contour passes
// plus raster and cross raster paths), first every contour pass numbered k, then every
// raster path numbered k, then every cross raster path numbered k, each in list order.
// Paths numbered below 0 or above N are left out; equal numbers are all written.
std::vector<LayerBlock> fdmPartOrder(const Layer& layer);

// The FDM job's order of a support layer: for k = 0 … number of support paths, every
// support path numbered k, in list order.
std::vector<const Path*> fdmSupportOrder(const Layer& layer);

// The G-code program's order: for i = 1, 2, …, the first contour pass numbered i and then
// the first raster path numbered i (list order); the layer ends at the first i that has
// neither, so a gap in the numbering ends it early. Cross raster paths are not written.
std::vector<LayerBlock> kavonOrder(const Layer& layer);

} // namespace vek
