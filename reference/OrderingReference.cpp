/*
 * Orders a layer's contours and rasters by brute force, measuring the open candidates again at
 * each step. orderLayer groups the islands first, because tour relies on their indices to decide
 * which rasters may be taken. Each step picks a candidate, numbers it, moves the tool position to
 * where that path ends and then opens the rasters of finished islands.
 */
#include "reference/OrderingReference.hpp"

#include "geometry/Primitives.hpp"
#include "output/IslandGrouping.hpp"

namespace vek::reference {

namespace {

// Walks the ring once from its start; every strictly nearer vertex becomes the start.
float nearestOnRing(Contour& k, const Vertex& c) {
    // Of two equally near vertices the first met wins. The start also moves on contours that are
    // not chosen; the next step measures them again from the new position.
    float best = FAR;
    Vertex* first = k.start;
    Vertex* v = first;
    while (v != nullptr) {
        const float d = distance2D(c, *v);
        if (d < best) {
            best = d;
            k.start = v;
        }
        v = v->next;
        if (v == first) v = nullptr;
    }
    return best;
}

bool anyUnordered(Layer& layer) {
    Contour* k = nullptr;
    layer.contourPasses.reset();
    while (layer.contourPasses.next(k))
        if (k->sequenceNumber == 0) return true;
    Path* r = nullptr;
    layer.rasterPaths.reset();
    while (layer.rasterPaths.next(r))
        if (r->sequenceNumber == 0) return true;
    return false;
}

void makeRastersEligible(Layer& layer, int lastIsland) {
    for (int j = 0; j <= lastIsland; ++j) {
        if (layer.contourPasses.count() == 0) return;
        // An island index that no contour carries counts as done, which opens its rasters too.
        bool islandDone = true;
        Contour* k = nullptr;
        layer.contourPasses.reset();
        while (layer.contourPasses.next(k))
            if (k->islandIndex == j && k->sequenceNumber == 0) islandDone = false;
        if (!islandDone) continue;
        Path* r = nullptr;
        layer.rasterPaths.reset();
        while (layer.rasterPaths.next(r))
            if (r->islandIndex == j) r->eligible = true;
    }
}

} // namespace

int groupIslands(Layer& layer) {
    return groupIslandsWith(layer, BoundaryScreen::EveryEdge);
}

Vertex tour(Layer& layer, Vertex start, TourMode mode) {
    if (layer.contourPasses.count() == 0 && layer.rasterPaths.count() == 0) return start;
    Contour* k = nullptr;
    Path* r = nullptr;
    layer.contourPasses.reset();
    while (layer.contourPasses.next(k))
        k->sequenceNumber = 0;
    layer.rasterPaths.reset();
    while (layer.rasterPaths.next(r))
        r->sequenceNumber = 0;
    // An upper bound for the island index: boundaries are contours, so there are no more islands
    // than contours.
    const int lastIsland = layer.rasterPaths.count() + layer.contourPasses.count();

    std::int32_t s = 1;
    Vertex c = start;
    do {
        Contour* bestContour = nullptr;
        float dC = FAR;
        layer.contourPasses.reset();
        while (layer.contourPasses.next(k)) {
            if (k->sequenceNumber != 0) continue;
            const float d = nearestOnRing(*k, c);
            if (d < dC) {
                dC = d;
                bestContour = k;
            }
        }
        Path* bestRaster = nullptr;
        float dR = FAR;
        layer.rasterPaths.reset();
        while (layer.rasterPaths.next(r)) {
            if (r->sequenceNumber != 0 || !r->eligible || r->head == nullptr) continue;
            const float dH = distance2D(c, *r->head);
            const float dT = distance2D(c, *r->tail);
            // Clears a choice left by an earlier step, made from another position.
            if (dH < FAR) r->nearerEnd = false;
            float d = dH;
            if (dT < dH) {
                r->nearerEnd = true;
                d = dT;
            }
            if (d < dR) {
                dR = d;
                bestRaster = r;
            }
        }

        // In Partial mode a remaining contour goes first whatever the distances; in Full mode dC =
        // 3 and dR = 3 takes the raster.
        bool takeContour = bestContour != nullptr;
        if (mode == TourMode::Full && bestContour != nullptr && bestRaster != nullptr)
            takeContour = dC < dR;
        if (takeContour) {
            bestContour->sequenceNumber = s;
            c = Vertex(bestContour->start->x, bestContour->start->y, bestContour->start->z);
        } else if (bestRaster != nullptr) {
            bestRaster->sequenceNumber = s;
            // Reversal comes before the tail is read: with head (0, 0), tail (10, 0) and the tool
            // at (9, 0), the path is turned and the tool ends at (0, 0).
            if (bestRaster->nearerEnd) bestRaster->reverseInPlace();
            c = Vertex(bestRaster->tail->x, bestRaster->tail->y, bestRaster->tail->z);
        } else {
            break; // nothing left that may be taken
        }
        ++s;
        makeRastersEligible(layer, lastIsland);
    } while (anyUnordered(layer));
    return c;
}

Vertex orderLayer(Layer& layer, Vertex start, TourMode mode) {
    // Qualified because argument-dependent lookup on Layer would also find the function of the
    // same name in vek and make the call ambiguous.
    reference::groupIslands(layer);
    return reference::tour(layer, start, mode);
}

} // namespace vek::reference
