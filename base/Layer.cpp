/*
 * Copies and empties layers. Both appendCopies overloads add a deep copy of each record behind
 * what `to` already holds, and Layer::deepCopy uses them on empty lists. releaseGeometry starts
 * with clearFill, then empties the remaining lists.
 */
#include "base/Layer.hpp"

namespace vek {

void appendCopies(const CursorList<Contour>& from, CursorList<Contour>& to) {
    for (const Contour& c : from)
        to.append(c.deepCopy());
}

void appendCopies(const CursorList<Path>& from, CursorList<Path>& to) {
    for (const Path& p : from)
        to.append(p.deepCopy());
}

// The result comes from new and belongs to the caller. A field added to Layer needs a line here,
// or copies silently keep its default.
Layer* Layer::deepCopy() const {
    auto* l = new Layer();
    l->params = params;
    appendCopies(contours, l->contours);
    appendCopies(contourPasses, l->contourPasses);
    appendCopies(rasterBoundaries, l->rasterBoundaries);
    appendCopies(supportContours, l->supportContours);
    for (const Vertex& v : cutPoints)
        l->cutPoints.append(v.clone());
    appendCopies(rasterPaths, l->rasterPaths);
    appendCopies(supportPaths, l->supportPaths);
    appendCopies(crossRasterPaths, l->crossRasterPaths);
    l->rasterLengthA = rasterLengthA;
    l->rasterLengthB = rasterLengthB;
    l->travelLength = travelLength;
    l->z = z;
    l->layerNumber = layerNumber;
    l->filled = filled;
    return l;
}

void Layer::clearFill() {
    contourPasses.clear();
    rasterBoundaries.clear();
    rasterPaths.clear();
}

void Layer::releaseGeometry() {
    clearFill();
    contours.clear();
    supportContours.clear();
    cutPoints.clear();
    supportPaths.clear();
    crossRasterPaths.clear();
}

} // namespace vek
