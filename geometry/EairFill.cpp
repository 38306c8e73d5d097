/*
 * Fills the interior two thin layers share with one thick raster on the upper layer, and keeps the
 * thin rasters of both out of it. The common region of copied slice contours is inset several
 * times, and the lists of the two layers pass the loops from step to step. The upper layer's
 * rasterBoundaries serve the thick raster first and the thin one afterwards, so the order of steps
 * in the pair fill matters.
 */
#include "geometry/EairFill.hpp"

#include "geometry/CommonRegion.hpp"
#include "geometry/ContourOps.hpp"
#include "geometry/FillBuilder.hpp"
#include "geometry/RasterBuilder.hpp"

#include <memory>
#include <vector>

namespace vek {

namespace {

// Both layers' slice contours, the lower layer's first; open chains bound no region.
std::unique_ptr<CursorList<Contour>> sliceContoursOf(const Layer& lower, const Layer& upper) {
    auto both = std::make_unique<CursorList<Contour>>();
    for (const Layer* layer : {&lower, &upper})
        for (const Contour& c : layer->contours)
            if (!c.isOpen) both->append(c.deepCopy());
    return both;
}

// Reverses every contour of `list` in place and appends a copy of each to `to`.
void reverseAndCopy(CursorList<Contour>& list, CursorList<Contour>& to) {
    // The whole list is turned and copied, not just the loops added last, so it must hold nothing
    // else on entry. Reversing before copying gives both layers the same direction.
    for (Contour& c : list) {
        c.reverse();
        to.append(c.deepCopy());
    }
}

} // namespace

bool formsEairPair(const Layer& lower, const Layer& upper) {
    return lower.params.layerThickness() <= EAIR_PAIR_THICKNESS &&
           upper.params.layerThickness() <= EAIR_PAIR_THICKNESS;
}

bool sharesEairRegion(const Layer& lower, const Layer& upper) {
    std::unique_ptr<CursorList<Contour>> both = sliceContoursOf(lower, upper);
    return !commonRegion(*both)->empty();
}

bool fillEairPair(Layer& lower, Layer& upper, Reporter* reporter, const FillForms* forms) {
    std::unique_ptr<CursorList<Contour>> both = sliceContoursOf(lower, upper);
    std::unique_ptr<CursorList<Contour>> region = commonRegion(*both);
    if (region->empty()) return false;
    const FillBuilder fill(forms);
    RasterBuilder raster(reporter, forms);
    const bool ownContour = lower.params.thickRegionContour();
    const float halfRoad = 0.5f * lower.params.rasterWidth();

    if (ownContour) {
        fill.offsetContours(*region, lower.contourPasses, EAIR_THICK_INSET);
        reverseAndCopy(lower.contourPasses, upper.contourPasses);
        fill.offsetContours(*region, upper.rasterBoundaries, EAIR_THICK_RASTER_INSET);
    } else {
        fill.offsetContours(*region, upper.rasterBoundaries, EAIR_THICK_INSET);
    }
    // Replaces the classification by orientation that offsetContours has just given, so inner
    // loops count as material here too.
    for (Contour& c : upper.rasterBoundaries)
        c.classification = CLASS_MATERIAL;
    raster.buildRaster(upper, RasterKind::Thick);

    // The thick raster's boundaries stay with the layer but take no part in its thin fill.
    std::vector<std::unique_ptr<Contour>> thickBoundaries;
    for (Contour& c : upper.rasterBoundaries)
        thickBoundaries.emplace_back(&c);
    // Until this call the list and the pointers above hold the same contours, so nothing may
    // delete from the list before it. The list must also be empty for the next offset, which
    // merges everything in its destination.
    upper.rasterBoundaries.detachAll();
    // Without the extra contour the holes lie half a thin road outside the thick region: a raster
    // width of 0.5 gives 2.5 − 0.25 = 2.25 mm.
    fill.offsetContours(*region, upper.rasterBoundaries,
                        ownContour ? EAIR_HOLE_INSET_WITH_CONTOUR : EAIR_THICK_INSET - halfRoad);
    reverseAndCopy(upper.rasterBoundaries, lower.rasterBoundaries);

    fill.buildContourPasses(upper);
    // The reversed holes must already be in rasterBoundaries: this step merges its new loops with
    // them and classifies the whole list by orientation.
    fill.buildRasterRegion(upper);
    raster.buildRaster(upper, RasterKind::Normal);
    upper.filled = true;
    for (std::unique_ptr<Contour>& c : thickBoundaries)
        upper.rasterBoundaries.append(std::move(c));
    return true;
}

} // namespace vek
