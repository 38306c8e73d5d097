#pragma once

#include "base/Contour.hpp"
#include "base/Path.hpp"

#include <cstdint>
#include <vector>

namespace vek {

// Releases the rasters of an island once every contour of that island is ordered. Island
// indices 0 … (number of rasters + number of contours) take part; a raster with an index
// outside that range is never released, and nothing is released in a layer without
// contours. An island without contours is released at the first opening. Releasing sets
// `eligible` on every raster of the island, ordered or not, and never clears it.
class IslandGate {
  public:
    IslandGate(const std::vector<Contour*>& contours, const std::vector<Path*>& rasters);

    // A contour of the island was just ordered.
    void contourOrdered(std::int32_t islandIndex);
    // Called after every pick of the tour.
    void openCompletedIslands();

  private:
    bool inRange(std::int32_t island) const {
        return island >= 0 && static_cast<std::size_t>(island) < unordered_.size();
    }
    void open(std::size_t island);

    bool active_ = false;
    bool firstOpening_ = true;
    std::vector<int> unordered_;              // contours left, per island index
    std::vector<std::vector<Path*>> rasters_; // per island index
    std::vector<std::int32_t> completed_;     // islands emptied since the last opening
};

} // namespace vek
