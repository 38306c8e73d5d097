#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "geometry/FillForms.hpp"

#include <memory>

namespace vek {

// Minimum distance (mm) and angle (degrees) of the clean-up of a source contour before it
// is offset, and of the raw offset ring after.
inline constexpr float CLEAN_BEFORE_TOLERANCE = 0.001f;
inline constexpr float CLEAN_AFTER_TOLERANCE = 0.0001f;
inline constexpr float CLEAN_ANGLE_DEGREES = 1.0f;
// The raster region lies this many raster widths inside the contour pass's centre line.
inline constexpr float RASTER_INSET_WITH_CONTOUR = 0.6666667f;

// Offsets a layer's slice contours into its contour passes and its raster region. A
// positive distance moves a contour to its left, into the material (islands shrink, holes
// grow); a negative one out of it. Lives for one fill step and owns no geometry: results
// are appended to the lists it is given. Open contours (isOpen) are skipped by every step.
// No arc angle is kept: the corner arcs use the fixed ARC_STEP, whatever the layer's
// arcAdjustAngle says.
class FillBuilder {
  public:
    // With `forms`, the plain searches run instead of the indexed ones (see FillForms).
    explicit FillBuilder(const FillForms* forms = nullptr) : forms_(forms) {}

    // When makeContour is set: the slice contours offset by half the contour width into
    // contourPasses.
    void buildContourPasses(Layer& layer) const;
    // The slice contours offset into rasterBoundaries by half the contour width plus 2/3 of
    // the raster width, or by half the raster width without contour passes.
    void buildRasterRegion(Layer& layer) const;

    // For each closed source contour: clean it in place, offset it by d, clean the ring,
    // split it and append its valid loops to `destination`; then merge the loops of the
    // whole destination (when it holds more than one), delete every loop there that leaves
    // the box of the closed source contours (grown by -d for d < 0, then by BOUND_SLACK and
    // LOOP_RELATIVE_SLACK), and set every classification there (1 counter-clockwise, 0
    // clockwise). The destination is taken to hold loops of these sources only. A
    // non-finite d adds nothing.
    void offsetContours(CursorList<Contour>& source, CursorList<Contour>& destination,
                        float d) const;
    // One raw offset ring, or null (see offsetRing).
    std::unique_ptr<Contour> offsetContour(Contour& c, float d) const;
    // Splits a raw ring at its self-crossings and appends the loops worth keeping (see
    // splitAndValidateRing); outward is true for a negative distance.
    void splitAndValidate(const Contour& c, std::unique_ptr<Contour> ring,
                          CursorList<Contour>& destination, bool outward) const;
    // Merges crossing loops of one list and drops those that bound no material (see
    // mergeLoops).
    void mergePasses(CursorList<Contour>& list) const;

  private:
    const FillForms* forms_;
};

} // namespace vek
