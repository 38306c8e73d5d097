#pragma once

#include "output/Painter.hpp"

namespace vek {

// The pens of the layer picture, one per kind of line it shows.
namespace pens {

inline constexpr Pen AXES{{0, 0, 0}};
inline constexpr Pen CONTOURS{{200, 0, 0}};
inline constexpr Pen CONTOUR_PASSES{{0, 0, 200}};
// Raster boundaries and support contours when the raster offset is shown.
inline constexpr Pen RASTER_OFFSET{{255, 231, 0}};
inline constexpr Pen SUPPORT_CONTOURS{{139, 121, 94}};
inline constexpr Pen SUPPORT_PATHS{{250, 250, 0}};
inline constexpr Pen TRAVEL{{127, 127, 127}};
inline constexpr Pen ZOOM_RECTANGLE{{100, 100, 100}, true};
// The first edge of a contour when the points are drawn.
inline constexpr Pen FIRST_EDGE{{255, 0, 255}};
// Paths of the deposition kinds (FDM, Bioextruder, Fab@Home), segment by segment: the
// first three, the ones that follow, the last.
inline constexpr Pen PATH_START{{255, 0, 255}};
inline constexpr Pen PATH_MIDDLE{{0, 200, 0}};
inline constexpr Pen PATH_END{{0, 0, 0}};

inline constexpr Rgb MARKER{0, 0, 0};
inline constexpr Rgb BACKGROUND{255, 255, 255};

// Raster paths of the other kinds, by the position of the path in its list; the last
// entry holds for every later position.
inline constexpr Pen RASTER_BY_POSITION[] = {
    {{0, 200, 0}},   {{255, 0, 0}},   {{0, 200, 0}},     {{255, 231, 0}},
    {{255, 0, 255}}, {{255, 231, 0}}, {{127, 127, 127}}, {{0, 200, 0}},
};

} // namespace pens

} // namespace vek
