#pragma once

#include "base/Layer.hpp"
#include "base/Reporter.hpp"
#include "geometry/FillForms.hpp"

namespace vek {

// Accurate exterior, fast interior: two consecutive thin layers keep their own contour
// passes and a band of thin raster along their boundary, while the interior they share is
// filled once, on the upper layer, by one thick raster (into its crossRasterPaths).

// Largest layerThickness of both layers of a pair, mm.
inline constexpr float EAIR_PAIR_THICKNESS = 0.1548f;
// Inset of the thick region from the common region, mm.
inline constexpr float EAIR_THICK_INSET = 2.5f;
// The thick region's own contour road is the standard FDM road, mm: with that contour the
// thick raster's boundary lies one road further in and the thin rasters' holes one road
// further out.
inline constexpr float EAIR_THICK_CONTOUR_ROAD = 0.3048f;
inline constexpr float EAIR_THICK_RASTER_INSET = 2.8048f;
inline constexpr float EAIR_HOLE_INSET_WITH_CONTOUR = 2.1952f;

// Both layers are thin enough to share one thick raster.
bool formsEairPair(const Layer& lower, const Layer& upper);

// The two layers' slice contours share a region: fillEairPair on them, before either is
// filled, makes the pair. Changes neither layer.
bool sharesEairRegion(const Layer& lower, const Layer& upper);

// The pair fill. Nothing is done, and false returned, when the two layers share no region.
// Otherwise: with lower's thickRegionContour, a loop 2.5 mm inside the common region is put
// reversed into lower's contourPasses and, copied, into upper's; the thick raster of upper
// fills the common region inset by EAIR_THICK_RASTER_INSET (with that contour) or
// EAIR_THICK_INSET (without); holes inset by EAIR_HOLE_INSET_WITH_CONTOUR or by 2.5 minus
// half the raster width, reversed, go into both layers' rasterBoundaries so that their
// thin rasters keep out of the thick region; upper is then filled normally and marked
// filled. The lower layer is left for its own normal fill, which must follow.
// The reversed loops keep the classification they were made with until a later fill step
// classifies the list they are in by orientation.
bool fillEairPair(Layer& lower, Layer& upper, Reporter* reporter = nullptr,
                  const FillForms* forms = nullptr);

} // namespace vek
