#pragma once

#include "geometry/EdgeGrid.hpp"

#include <cstdint>
#include <vector>

namespace vek {

// The boxes of the edges filed so far by one walk along a ring, in the order filed, with
// the box round every aligned run of 2, 4, 8, … of them. Consecutive edges of a ring lie
// close together, so a run's box is about as small as the stretch of ring it holds, and a
// query descends only into the runs that pass near it: its cost follows the stretches of
// ring near the query, not the number of edges nor how their lengths are spread (the raw
// offset of a finely divided ring mixes steps of a few ten-thousandths of a millimetre with
// corner links a hundred times longer, which no single cell size of a grid serves).
//
// candidates() answers exactly the filed boxes that mayTouch the query, ascending, each
// once, as a test of every filed box would. Boxes that are not finite are kept apart and
// tested against every query.
class WalkTree {
  public:
    // Files box under the next number (0, 1, 2, … since the last clear).
    void push(const EdgeBox& box);
    // Forgets every box filed; the storage stays for the next walk.
    void clear();
    void candidates(const EdgeBox& box, std::vector<int>& out) const;
    int size() const { return count_; }

  private:
    // The most recent boxes, tested without the runs; a power of two.
    static constexpr std::int32_t TAIL = 16;
    // runs_[k][r]: the box round the finite boxes r·2^k … (r+1)·2^k − 1, for every such run
    // filed completely (inside out when none of its boxes is finite); runs_[0] holds the
    // boxes themselves.
    std::vector<std::vector<EdgeBox>> runs_;
    std::int32_t count_ = 0;
    std::vector<std::int32_t> apart_; // not finite, rising
};

} // namespace vek
