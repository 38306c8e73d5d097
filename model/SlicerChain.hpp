#pragma once

#include "base/Layer.hpp"

namespace vek {

// The chaining pass for one layer in its indexed form: the same contours as
// chainLayerLinear (same order, same vertices), with every search of the cut points
// answered by a CutPointIndex. Cut points that are not laid out as cutLayers leaves them
// (partners side by side, first end first) are chained by the linear form.
void chainLayerIndexed(Layer& layer);

} // namespace vek
