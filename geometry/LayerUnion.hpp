#pragma once

#include "base/Contour.hpp"
#include "base/CursorList.hpp"

#include <cstdint>
#include <functional>

namespace vek {

// The closed shell a slice contour was cut from, and what the shell adds to the material
// where it encloses a point: +1 for a body, -1 for a cavity. shell < 0: not known.
struct ShellRef {
    std::int32_t shell = -1;
    std::int32_t weight = 0;
};
using ShellOfContour = std::function<ShellRef(const Contour&)>;

enum class [[nodiscard]] LayerUnionResult{Unchanged, Replaced};

// Coordinates are snapped to this grid (mm) for the region arithmetic; slice contour
// vertices are rounded to 4 decimals, so they sit on it exactly.
inline constexpr double UNION_GRID = 0.0001;

// Makes the material of a layer the union of its bodies minus its cavities: a point is
// material where the weights of the shells enclosing it sum to more than zero, each
// shell enclosing the inside of its own contours by the even-odd rule. When the closed
// contours come from two or more shells and that region differs from the one they bound
// today (the even-odd region, or the region on the left of the oriented contours), the
// closed contours are replaced by its boundary: outer boundaries counter-clockwise, holes
// clockwise, classification 1, vertices rounded to 4 decimals, a triangle given a fourth
// vertex. Gaps narrower than 0.05 mm in the new region (seams between bodies that touch)
// are closed; vertices of the old contours keep their coordinates bit for bit. Otherwise, and
// whenever a closed contour is unclassified or of an unknown shell, nothing changes. Open contours
// are left as they are and take no part.
LayerUnionResult uniteLayerShells(CursorList<Contour>& contours, const ShellOfContour& shellOf);

} // namespace vek
