#pragma once

#include "geometry/FillForms.hpp"

namespace vek::reference {

// The fill's searches in their plain form: every edge against every edge in the
// described order, every loop against every loop, every scan line against every edge, and
// crossings inserted into their line's list one by one. Handed to FillBuilder and
// RasterBuilder, they give the result that the indexed forms must reproduce element for
// element.
const FillForms& fillForms();

} // namespace vek::reference
