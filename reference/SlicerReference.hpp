#pragma once

#include "model/SliceForms.hpp"

namespace vek::reference {

// The slicer's searches in their plain form: every facet against every layer, a linear
// search from the head of the cut-point list for every chain step, and every mesh feature
// compared with every one before it. Passed in SlicerOptions, they give the result that
// the indexed passes must reproduce element for element.
const SliceForms& sliceForms();

} // namespace vek::reference
