#pragma once

#include "model/Contour.hpp"
#include "model/CursorList.hpp"
#include "model/Layer.hpp"
#include "model/Path.hpp"
#include "model/Reporter.hpp"

namespace vek {

enum class RasterKind { Normal, Thick };

// The scan-line raster generator. Holds nothing between runs except the totals of the
// last run (mm).
class RasterBuilder {
  public:
    explicit RasterBuilder(Reporter* reporter = nullptr) : reporter_(reporter) {}

    // Normal raster into rasterPaths at layerAngle, or the thick raster into
    // crossRasterPaths; copies the totals into the layer; rounds the output to 4 decimals
    // and sets its z to the layer's z.
    void buildRaster(Layer& layer, RasterKind kind);
    // Empties `output` (nodes only) and fills it with the raster of `region`.
    void generateRaster(Layer& layer, CursorList<Contour>& region, CursorList<Path>& output,
                        float spacing, float angle, bool continuous, bool zigzag);

    float rasterLengthA = 0;
    float rasterLengthB = 0;
    float travelLength = 0;

  private:
    Reporter* reporter_;
};

// The standard fill of one layer: contour passes, raster region, normal raster.
void fillLayer(Layer& layer, RasterBuilder& builder);

} // namespace vek
