/*
 * Counts the unordered contours of each island and marks its rasters eligible once the count
 * reaches zero. Finished islands are queued by contourOrdered and released at the next opening.
 */
#include "output/IslandGate.hpp"

namespace vek {

IslandGate::IslandGate(const std::vector<Contour*>& contours, const std::vector<Path*>& rasters)
    : active_(!contours.empty()), unordered_(rasters.size() + contours.size() + 1, 0),
      rasters_(unordered_.size()) {
    for (const Contour* c : contours)
        if (inRange(c->islandIndex)) ++unordered_[c->islandIndex];
    for (Path* r : rasters)
        if (inRange(r->islandIndex)) rasters_[r->islandIndex].push_back(r);
}

void IslandGate::contourOrdered(std::int32_t islandIndex) {
    // The count meets zero once, so an island is queued at most once.
    if (inRange(islandIndex) && --unordered_[islandIndex] == 0) completed_.push_back(islandIndex);
}

void IslandGate::open(std::size_t island) {
    for (Path* r : rasters_[island])
        r->eligible = true;
}

void IslandGate::openCompletedIslands() {
    if (!active_) return;
    // The first opening scans all counts, since islands without contours never enter the queue. It
    // covers queued islands too, so the queue can be cleared afterwards.
    if (firstOpening_) {
        firstOpening_ = false;
        for (std::size_t island = 0; island < unordered_.size(); ++island)
            if (unordered_[island] == 0) open(island);
    } else {
        for (std::int32_t island : completed_)
            open(static_cast<std::size_t>(island));
    }
    completed_.clear();
}

} // namespace vek
