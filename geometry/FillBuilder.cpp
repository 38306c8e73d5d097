#include "geometry/FillBuilder.hpp"

#include "geometry/ContourOffset.hpp"
#include "geometry/ContourOps.hpp"
#include "geometry/LoopBounds.hpp"
#include "geometry/LoopSplitter.hpp"
#include "geometry/NodeRing.hpp"
#include "geometry/PassMerger.hpp"

#include <cmath>

namespace vek {

void FillBuilder::buildContourPasses(Layer& layer) const {
    if (!layer.params.makeContour()) return;
    offsetContours(layer.contours, layer.contourPasses, 0.5f * layer.params.contourWidth());
}

void FillBuilder::buildRasterRegion(Layer& layer) const {
    const LayerParams& p = layer.params;
    const float d = p.makeContour()
                        ? 0.5f * p.contourWidth() + RASTER_INSET_WITH_CONTOUR * p.rasterWidth()
                        : 0.5f * p.rasterWidth();
    offsetContours(layer.contours, layer.rasterBoundaries, d);
}

void FillBuilder::offsetContours(CursorList<Contour>& source, CursorList<Contour>& destination,
                                 float d) const {
    for (Contour& c : source) {
        if (c.isOpen || c.start == nullptr) continue;
        {
            NodeRing nodes(c);
            removeFlatVertices(nodes, CLEAN_BEFORE_TOLERANCE);
            removeStraightVertices(nodes, CLEAN_ANGLE_DEGREES);
            nodes.handBack(c);
        }
        if (forms_ == nullptr) {
            // The raw ring is walked many times more; as nodes it stays in a few cache lines,
            // and only the loops kept get vertex records.
            NodeRing nodes;
            if (!offsetNodes(c, d, nodes)) continue;
            removeFlatVertices(nodes, CLEAN_AFTER_TOLERANCE);
            removeStraightVertices(nodes, CLEAN_ANGLE_DEGREES);
            splitAndValidateNodes(c, std::make_unique<Contour>(), nodes, destination, d < 0);
            continue;
        }
        std::unique_ptr<Contour> ring = offsetContour(c, d);
        if (ring == nullptr) continue;
        removeFlatVertices(*ring, CLEAN_AFTER_TOLERANCE);
        removeStraightVertices(*ring, CLEAN_ANGLE_DEGREES);
        splitAndValidate(c, std::move(ring), destination, d < 0);
    }
    if (destination.count() > 1) mergePasses(destination);
    // A loop moved into the material lies within the box of its sources, one moved out of
    // it no further than the distance: whatever reaches beyond is no pass of this part.
    const PlanarBox sources = closedContoursBox(source);
    if (std::isfinite(d) && !sources.empty())
        dropLoopsOutside(destination,
                         sources.grown(std::fmax(0.0f, -d)).withSlack(LOOP_RELATIVE_SLACK));
    for (Contour& c : destination)
        if (!c.isOpen) c.classification = isCounterClockwise(&c) ? CLASS_MATERIAL : CLASS_HOLE;
}

std::unique_ptr<Contour> FillBuilder::offsetContour(Contour& c, float d) const {
    return offsetRing(c, d);
}

void FillBuilder::splitAndValidate(const Contour& c, std::unique_ptr<Contour> ring,
                                   CursorList<Contour>& destination, bool outward) const {
    splitAndValidateRing(c, std::move(ring), destination, outward, forms_);
}

void FillBuilder::mergePasses(CursorList<Contour>& list) const {
    mergeLoops(list, forms_);
}

} // namespace vek
