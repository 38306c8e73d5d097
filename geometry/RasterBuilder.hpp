#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "base/Path.hpp"
#include "base/Reporter.hpp"
#include "geometry/FillForms.hpp"
#include "geometry/RasterRoads.hpp"

namespace vek {

enum class RasterKind { Normal, Thick };

// The scan-line raster generator. Holds nothing between runs except the totals of the
// last run (mm) and what that run had to mend.
class RasterBuilder {
  public:
    // With `forms`, the plain searches run instead of the indexed ones (see FillForms).
    explicit RasterBuilder(Reporter* reporter = nullptr, const FillForms* forms = nullptr)
        : reporter_(reporter), forms_(forms) {}

    // Normal raster into rasterPaths at layerAngle, or the thick raster into
    // crossRasterPaths; copies the totals into the layer (zero when the region is empty);
    // rounds the output to 4 decimals and sets its z to the layer's z.
    void buildRaster(Layer& layer, RasterKind kind);
    // Replaces the paths of `output` (deleting the old ones) by the raster of `region`:
    // roads at `angle` (rad), `spacing` (mm) apart. An empty region leaves the totals as they
    // were. A spacing that is not a positive number, or so fine that the region would need
    // more than MAX_SCAN_LINES lines, gives no raster and a message naming the layer.
    // Vertices of the region's island boundaries may be rounded in place (the one of
    // largest sweep).
    void generateRaster(Layer& layer, CursorList<Contour>& region, CursorList<Path>& output,
                        float spacing, float angle, bool continuous, bool zigzag);

    const FillForms* forms() const { return forms_; }
    // What the last run had to mend while collecting its paths (roads no path reached,
    // links into a vertex another path held).
    const PathMending& lastMending() const { return mending_; }

    float rasterLengthA = 0;
    float rasterLengthB = 0;
    float travelLength = 0;

  private:
    void report(const Message& message, int layer) const;

    Reporter* reporter_;
    const FillForms* forms_;
    PathMending mending_;
};

// The standard fill of one layer: contour passes, raster region, normal raster.
void fillLayer(Layer& layer, RasterBuilder& builder);

} // namespace vek
