#include "geometry/RasterBuilder.hpp"

#include "base/Constants.hpp"
#include "base/LayerParams.hpp"
#include "base/Messages.hpp"
#include "geometry/FillBuilder.hpp"
#include "geometry/LoopBounds.hpp"
#include "geometry/Primitives.hpp"
#include "geometry/RasterRoads.hpp"
#include "geometry/RasterTrace.hpp"
#include "geometry/ScanLines.hpp"

#include <cmath>

namespace vek {

namespace {

// The thick raster's turn when thickRasterRotate90 is set, rad.

float rasterSlope(float theta) {
    if (theta == HALF_PI || theta == THREE_HALVES_PI) return FAR;
    if (theta == 0.0f || theta == PI || theta == TWO_PI) return 0.0f;
    return std::tan(theta);
}

// The island-boundary vertices of smallest and largest sweep (strictly smaller or larger
// replaces); the one of largest sweep is rounded in place to 4 decimals each time it is
// taken.
struct Extremes {
    Vertex* lowest = nullptr;
    Vertex* highest = nullptr;
};

Extremes findExtremes(CursorList<Contour>& region, const RasterFrame& frame) {
    Extremes e;
    float low = 0, high = 0;
    for (Contour& c : region) {
        if (c.classification != CLASS_MATERIAL || c.isOpen || c.start == nullptr) continue;
        Vertex* v = c.start;
        do {
            const float f = frame.sweep(*v);
            if (e.lowest == nullptr ? f == f : f < low) {
                e.lowest = v;
                low = f;
            }
            if (e.highest == nullptr ? f == f : f > high) {
                e.highest = v;
                high = f;
                v->roundTo(ROUND_DECIMALS);
            }
            v = v->next;
        } while (v != nullptr && v != c.start);
    }
    return e;
}

} // namespace

void RasterBuilder::report(const Message& message, int layer) const {
    if (reporter_ != nullptr) reporter_->report(message, layer);
}

void RasterBuilder::generateRaster(Layer& layer, CursorList<Contour>& region,
                                   CursorList<Path>& output, float spacing, float angle,
                                   bool continuous, bool zigzag) {
    output.clear();
    mending_ = {};
    if (region.empty()) return;
    rasterLengthA = rasterLengthB = travelLength = 0;
    if (!(spacing > 0) || !std::isfinite(spacing)) {
        report(messages::invalidRasterSpacing(layer.layerNumber, spacing), layer.layerNumber);
        return;
    }
    const RasterFrame frame(angle);
    const Extremes e = findExtremes(region, frame);
    if (e.lowest == nullptr || e.highest == nullptr) return;
    const float first = interceptAtAngle(*e.lowest, angle);
    const float last = interceptAtAngle(*e.highest, angle);
    const float direction = first < last ? 1.0f : -1.0f;
    const float step = direction * (spacing / std::fabs(frame.cosTheta));
    const double planned = ScanLines::plannedCount(first, last, step);
    // Intercepts that are not finite come from coordinates that are not: no raster.
    if (!std::isfinite(planned)) return;
    if (!(planned <= MAX_SCAN_LINES + 1)) {
        report(messages::rasterSpacingTooSmall(layer.layerNumber, spacing), layer.layerNumber);
        return;
    }
    const ScanLines lines(rasterSlope(angle), first, last, step);
    VertexPool pool;
    CrossingTable table(forms_);
    for (const Contour& c : region)
        if (!c.isOpen) traceContour(c, frame, lines, table, pool, forms_);
    table.finish();
    const RoadRules rules{continuous, zigzag, frame.cosTheta >= 0};
    const std::vector<RoadStart> roads = layRoads(table, rules, rasterLengthA, rasterLengthB);
    mending_ = collectPaths(roads, output, pool);
    // Every raster vertex is a crossing with a region edge or a vertex of the region: a
    // path that leaves the region's box is broken and is not laid.
    dropPathsOutside(output, closedContoursBox(region).withSlack(RASTER_RELATIVE_SLACK));
}

void RasterBuilder::buildRaster(Layer& layer, RasterKind kind) {
    const LayerParams& p = layer.params;
    const float spacing = p.rasterWidth() + p.rasterGap();
    float angle = p.layerAngle();
    CursorList<Path>* output = &layer.rasterPaths;
    if (kind == RasterKind::Thick) {
        output = &layer.crossRasterPaths;
        if (p.thickRasterRotate90()) angle = p.layerAngle() + HALF_PI;
    }
    const bool hasRegion = !layer.rasterBoundaries.empty();
    generateRaster(layer, layer.rasterBoundaries, *output, spacing, angle, p.continuousRaster(),
                   p.zigzag());
    // A layer without a region has no raster: it must not take the totals of the layer
    // rastered before it.
    layer.rasterLengthA = hasRegion ? rasterLengthA : 0.0f;
    layer.rasterLengthB = hasRegion ? rasterLengthB : 0.0f;
    layer.travelLength = hasRegion ? travelLength : 0.0f;
    for (Path& path : *output) {
        for (Vertex* v = path.head; v != nullptr; v = v->next) {
            v->roundTo(ROUND_DECIMALS);
            v->z = layer.z;
        }
    }
}

void fillLayer(Layer& layer, RasterBuilder& builder) {
    const FillBuilder fill(builder.forms());
    fill.buildContourPasses(layer);
    fill.buildRasterRegion(layer);
    builder.buildRaster(layer, RasterKind::Normal);
}

} // namespace vek
