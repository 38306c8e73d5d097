#include "geometry/RasterRoads.hpp"

#include "geometry/Primitives.hpp"
#include "geometry/RingSplice.hpp"

#include <unordered_set>

namespace vek {

namespace {

void cutBefore(Vertex* v) {
    if (v->prev != nullptr && v->prev->next == v) v->prev->next = nullptr;
    v->prev = nullptr;
}

void cutAfter(Vertex* v) {
    if (v->next != nullptr && v->next->prev == v) v->next->prev = nullptr;
    v->next = nullptr;
}

} // namespace

std::vector<RoadStart> layRoads(const CrossingTable& table, const RoadRules& rules, float& lengthA,
                                float& lengthB) {
    std::vector<RoadStart> roads;
    const int towardsSmallerX = rules.cosNonNegative ? 1 : 0;
    const bool alternate = rules.continuous || rules.zigzag;
    for (int line : table.linesWithCrossings()) {
        if (line < 2) continue;
        // The turn counter starts at 1 on line 2 and, when roads alternate, grows by one
        // per line, lines without crossings included.
        const int t = alternate ? line - 1 : 1;
        const auto crossings = table.of(line);
        for (Vertex* v : crossings)
            if (v->next != nullptr) lengthA += distance2D(*v, *v->next);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            Vertex* u = crossings[i]; // the larger x
            Vertex* w = crossings[i + 1];
            if (u->equal(*w)) continue;
            Vertex* from = t % 2 == towardsSmallerX ? u : w;
            Vertex* to = from == u ? w : u;
            link(from, to);
            if (!rules.continuous) {
                cutBefore(from);
                cutAfter(to);
            }
            lengthB += distance2D(*u, *w);
            roads.push_back({from, from->prev == nullptr});
        }
    }
    return roads;
}

namespace {

class PathCollector {
  public:
    PathCollector(CursorList<Path>& output, PathMending& mending)
        : output_(output), mending_(mending) {}

    bool owns(Vertex* v) const { return owned_.count(v) != 0; }
    const std::unordered_set<Vertex*>& owned() const { return owned_; }

    // A path from `head` along next. A link into a vertex another path already holds ends
    // this path at a copy of that vertex, so the road or run leading there is kept.
    void take(Vertex* head) {
        Vertex* before = nullptr;
        for (Vertex* v = head; v != nullptr; v = v->next) {
            if (!owned_.insert(v).second) {
                link(before, v->clone());
                ++mending_.sharedLinks;
                break;
            }
            v->prev = before;
            before = v;
        }
        output_.append(std::make_unique<Path>(head));
    }

  private:
    CursorList<Path>& output_;
    PathMending& mending_;
    std::unordered_set<Vertex*> owned_;
};

} // namespace

PathMending collectPaths(const std::vector<RoadStart>& roads, CursorList<Path>& output,
                         VertexPool& pool) {
    PathMending mending;
    PathCollector collector(output, mending);
    for (const RoadStart& r : roads)
        if (r.head && !collector.owns(r.vertex)) collector.take(r.vertex);
    for (const RoadStart& r : roads) {
        if (collector.owns(r.vertex)) continue;
        ++mending.lostRoads;
        collector.take(r.vertex);
    }
    pool.keepOnly(collector.owned());
    return mending;
}

} // namespace vek
