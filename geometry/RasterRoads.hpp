#pragma once

#include "base/CursorList.hpp"
#include "base/Path.hpp"
#include "geometry/RasterTrace.hpp"
#include "geometry/ScanLines.hpp"

#include <vector>

namespace vek {

struct RoadRules {
    bool continuous = false;    // roads keep the joining runs: serpentine paths
    bool zigzag = false;        // successive roads alternate their direction
    bool cosNonNegative = true; // cos θ ≥ 0: the first road (line 2) runs towards smaller x
};

// Where a road starts, and whether nothing led into that vertex when it was laid.
struct RoadStart {
    Vertex* vertex;
    bool head;
};

// Lays the roads of lines 2, 3, … (line 1 touches the region at one point): the crossings
// of a line in pairs (first, second), (third, fourth), …; a last single crossing and a pair
// at one point are left out. The turn t is 1 on line 2 and, when roads alternate
// (continuous or zigzag), one more on every further line; a road runs towards smaller x
// when t is odd and cos θ ≥ 0, or t is even and cos θ < 0, else towards larger x. Adds to
// lengthA the first step of every joining run that leaves a crossing of the line, and to
// lengthB the length of every road. In separate mode each road is cut from its runs.
std::vector<RoadStart> layRoads(const CrossingTable& table, const RoadRules& rules, float& lengthA,
                                float& lengthB);

// What collecting the paths had to mend.
struct PathMending {
    int lostRoads = 0;   // roads no path reached: each starts a path of its own
    int sharedLinks = 0; // links into a vertex another path holds: the path ends at a copy
};

// Appends one path per road start that nothing led into, in road order, each following
// the next links from its start; then one path per road that none of them reached. A path
// whose links lead into a vertex some path already holds ends at a copy of it, so every
// vertex has one owner. Every vertex of the pool that no path holds is deleted.
PathMending collectPaths(const std::vector<RoadStart>& roads, CursorList<Path>& output,
                         VertexPool& pool);

} // namespace vek
