#include "output/ctrlOtimiza.hpp"

#include "geometry/Primitives.hpp"
#include "output/ContourTour.hpp"
#include "output/IslandGate.hpp"
#include "output/IslandGrouping.hpp"
#include "output/PathEndIndex.hpp"

#include <unordered_map>
#include <vector>

namespace vek {

namespace {

enum class Eligibility { Required, Ignored };

template <typename T> std::vector<T*> listed(CursorList<T>& list) {
    std::vector<T*> out;
    out.reserve(static_cast<std::size_t>(list.count()));
    for (auto it = list.begin(); it != list.end(); ++it)
        out.push_back(it.get());
    return out;
}

// The tool's position as a plain point: no links into records it does not own.
Vertex pointAt(const Vertex& v) {
    return Vertex(v.x, v.y, v.z);
}

// Distance from c to the nearer end of a path; flags the tail when it is strictly nearer.
// The flag is cleared only when the head is nearer than FAR.
float weighPath(Path& path, const Vertex& c) {
    const float toHead = distance2D(c, *path.head);
    const float toTail = distance2D(c, *path.tail);
    if (toHead < FAR) path.nearerEnd = false;
    if (toTail < toHead) {
        path.nearerEnd = true;
        return toTail;
    }
    return toHead;
}

struct PathChoice {
    Path* path = nullptr;
    int index = -1; // in list order
    float distance = FAR;

    // Takes the candidate when it is strictly nearer, or as near and earlier in the list.
    void offer(Path* p, int i, float d) {
        if (d < distance || (d == distance && path != nullptr && i < index)) {
            path = p;
            index = i;
            distance = d;
        }
    }
};

// The path side of the tour: at every step the first unordered path in list order at the
// strictly smallest distance, with the same choice and the same final `nearerEnd` flags as
// weighing every unordered path that qualifies at every step.
//
// Paths whose ends fit the end index are found through it; the others are weighed at
// every step. A step from a point that does not fit weighs every path. A path's flag is
// written by every weighing, and a fitting path weighed from a fitting point always
// writes it; so the flag of a taken path comes from the step that takes it, and that of
// a path left over from the last step that weighed it, which is replayed on the indexed
// paths (`settle`) before a step from a point that does not fit. A tour never ends with
// an indexed path left after a step from a fitting point: that step would have taken it.
//
// Eligibility (rule Required) only ever turns on, by the island gate: before the first
// step, after the first step (any island), then after a contour is ordered (its island).
class PathPick {
  public:
    PathPick(const std::vector<Path*>& paths, Eligibility rule)
        : paths_(paths), rule_(rule), index_(paths) {
        for (std::size_t i = 0; i < paths_.size(); ++i) {
            const Path& p = *paths_[i];
            if (p.head == nullptr || p.tail == nullptr) continue;
            const int at = static_cast<int>(i);
            if (!PathEndIndex::fits(p))
                unfitting_.push_back(at);
            else if (rule_ == Eligibility::Ignored)
                index_.insert(at);
            else
                waiting_[p.islandIndex].push_back(at);
        }
    }

    // A contour of the island was ordered: its rasters may be released after this step.
    void contourOrdered(std::int32_t island) { islandsToCheck_.push_back(island); }

    PathChoice choose(const Vertex& c) {
        const bool indexed = PathEndIndex::fits(c);
        if (!indexed && lastIndexedStep_) settle();
        admitEligible();
        lastIndexedStep_ = indexed;
        lastPoint_ = c;
        PathChoice choice;
        if (!indexed) {
            for (std::size_t i = 0; i < paths_.size(); ++i)
                if (qualifies(*paths_[i]))
                    choice.offer(paths_[i], static_cast<int>(i), weighPath(*paths_[i], c));
            return choice;
        }
        const PathEndIndex::Nearest near = index_.nearest(c);
        if (near.index >= 0) {
            Path* p = paths_[static_cast<std::size_t>(near.index)];
            choice.offer(p, near.index, weighPath(*p, c));
        }
        for (int i : unfitting_) {
            Path* p = paths_[static_cast<std::size_t>(i)];
            if (qualifies(*p)) choice.offer(p, i, weighPath(*p, c));
        }
        return choice;
    }

    void take(const PathChoice& choice) { index_.remove(choice.index); }

  private:
    bool qualifies(const Path& p) const {
        if (p.sequenceNumber != 0 || p.head == nullptr || p.tail == nullptr) return false;
        return rule_ == Eligibility::Ignored || p.eligible;
    }

    void settle() {
        index_.forEachInserted(
            [&](int i) { weighPath(*paths_[static_cast<std::size_t>(i)], lastPoint_); });
    }

    void admit(std::vector<int>& waiting) {
        std::size_t kept = 0;
        for (int i : waiting) {
            if (paths_[static_cast<std::size_t>(i)]->eligible)
                index_.insert(i);
            else
                waiting[kept++] = i;
        }
        waiting.resize(kept);
    }

    void admitEligible() {
        if (stepsBegun_ < 2) {
            ++stepsBegun_;
            for (auto& [island, waiting] : waiting_)
                admit(waiting);
        } else {
            for (std::int32_t island : islandsToCheck_) {
                const auto it = waiting_.find(island);
                if (it != waiting_.end()) admit(it->second);
            }
        }
        islandsToCheck_.clear();
    }

    const std::vector<Path*>& paths_;
    Eligibility rule_;
    PathEndIndex index_;
    std::vector<int> unfitting_;                                 // weighed at every step
    std::unordered_map<std::int32_t, std::vector<int>> waiting_; // fitting, not yet eligible
    std::vector<std::int32_t> islandsToCheck_;
    int stepsBegun_ = 0;
    bool lastIndexedStep_ = false;
    Vertex lastPoint_;
};

// Numbers a path, runs it from its nearer end and returns where the tool leaves it.
Vertex runPath(Path& path, std::int32_t number) {
    path.sequenceNumber = number;
    if (path.nearerEnd) path.reverseInPlace();
    return pointAt(*path.tail);
}

bool takesContour(TourMode mode, const ContourTour::Choice& contour, const PathChoice& raster) {
    if (contour.index < 0) return false;
    if (raster.path == nullptr || mode == TourMode::Partial) return true;
    return contour.distance < raster.distance;
}

} // namespace

Vertex orderGroupedLayer(Layer& layer, Vertex start, TourMode mode) {
    const std::vector<Contour*> contours = listed(layer.contourPasses);
    const std::vector<Path*> rasters = listed(layer.rasterPaths);
    if (contours.empty() && rasters.empty()) return start;
    for (Contour* k : contours)
        k->sequenceNumber = 0;
    for (Path* r : rasters)
        r->sequenceNumber = 0;

    ContourTour tour(contours);
    IslandGate gate(contours, rasters);
    PathPick pick(rasters, Eligibility::Required);
    std::size_t left = contours.size() + rasters.size();
    Vertex c = start;
    for (std::int32_t number = 1; left > 0; ++number, --left) {
        tour.beginStep(c);
        const ContourTour::Choice contour = tour.choose();
        const PathChoice raster = pick.choose(c);
        if (takesContour(mode, contour, raster)) {
            tour.take(contour.index);
            Contour& k = *contours[static_cast<std::size_t>(contour.index)];
            k.sequenceNumber = number;
            c = pointAt(*k.start);
            gate.contourOrdered(k.islandIndex);
            pick.contourOrdered(k.islandIndex);
        } else if (raster.path != nullptr) {
            pick.take(raster);
            c = runPath(*raster.path, number);
        } else {
            tour.settleRemaining();
            break;
        }
        gate.openCompletedIslands();
    }
    return c;
}

int groupIslands(Layer& layer) {
    return groupIslandsWith(layer, BoundaryScreen::BoxFirst);
}

Vertex orderLayer(Layer& layer, Vertex start, TourMode mode) {
    groupIslands(layer);
    return orderGroupedLayer(layer, start, mode);
}

Vertex orderLayerFull(Layer& layer, Vertex start) {
    return orderLayer(layer, start, TourMode::Full);
}

Vertex orderLayerPartial(Layer& layer, Vertex start) {
    return orderLayer(layer, start, TourMode::Partial);
}

void numberLayerInListOrder(Layer& layer) {
    std::int32_t number = 1;
    for (Contour& k : layer.contourPasses)
        k.sequenceNumber = number++;
    for (Path& r : layer.rasterPaths)
        r.sequenceNumber = number++;
}

Vertex orderSupportPaths(Layer& layer, Vertex start) {
    const std::vector<Path*> paths = listed(layer.supportPaths);
    if (paths.empty()) return start;
    for (Path* p : paths)
        p->sequenceNumber = 0;
    PathPick pick(paths, Eligibility::Ignored);
    Vertex c = start;
    for (std::int32_t number = 1; number <= static_cast<std::int32_t>(paths.size()); ++number) {
        const PathChoice next = pick.choose(c);
        if (next.path == nullptr) break;
        pick.take(next);
        c = runPath(*next.path, number);
    }
    return c;
}

void numberSupportPathsInListOrder(Layer& layer) {
    std::int32_t number = 1;
    for (Path& p : layer.supportPaths)
        p.sequenceNumber = number++;
}

} // namespace vek
