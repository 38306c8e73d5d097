#include "output/ctrlOtimiza.hpp"

#include "geometry/Primitives.hpp"
#include "output/ContourTour.hpp"
#include "output/IslandGate.hpp"
#include "output/IslandGrouping.hpp"

#include <vector>

namespace vek {

namespace {

enum class Eligibility { Required, Ignored };

template <typename T> std::vector<T*> listed(const CursorList<T>& list) {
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
    float distance = FAR;
};

// The first unordered path in list order at the strictly smallest distance, weighing every
// unordered path that qualifies.
PathChoice nearestPath(const std::vector<Path*>& paths, const Vertex& c, Eligibility rule) {
    PathChoice choice;
    for (Path* p : paths) {
        if (p->sequenceNumber != 0 || p->head == nullptr || p->tail == nullptr) continue;
        if (rule == Eligibility::Required && !p->eligible) continue;
        const float d = weighPath(*p, c);
        if (d < choice.distance) {
            choice.distance = d;
            choice.path = p;
        }
    }
    return choice;
}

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
    std::size_t left = contours.size() + rasters.size();
    Vertex c = start;
    for (std::int32_t number = 1; left > 0; ++number, --left) {
        tour.beginStep(c);
        const ContourTour::Choice contour = tour.choose();
        const PathChoice raster = nearestPath(rasters, c, Eligibility::Required);
        if (takesContour(mode, contour, raster)) {
            tour.take(contour.index);
            Contour& k = *contours[static_cast<std::size_t>(contour.index)];
            k.sequenceNumber = number;
            c = pointAt(*k.start);
            gate.contourOrdered(k.islandIndex);
        } else if (raster.path != nullptr) {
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
    Vertex c = start;
    for (std::int32_t number = 1; number <= static_cast<std::int32_t>(paths.size()); ++number) {
        const PathChoice next = nearestPath(paths, c, Eligibility::Ignored);
        if (next.path == nullptr) break;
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
