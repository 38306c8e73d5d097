#pragma once

#include "base/LayerParams.hpp"
#include "base/ProcessStatus.hpp"

namespace vek {

// Which record a kind's defaults are written into: the solid's own set and the layers'
// sets differ in the angle increment.
enum class ParamsOwner { Solid, Layer };

// Writes the default set of `kind` into `p` (selecting a process kind). Fields the kind's
// table does not name keep their values.
void applyKindDefaults(LayerParams& p, ProcessKind kind, ParamsOwner owner);

// A new record for a layer beyond the stored ones when slicing from process-file records.
// Fab@Home and KAVON take the FDM values, so that slicing always advances.
LayerParams recordDefaults(ProcessKind kind);

// Raster angle increment of new layers: π/2 for FDM, Bioextruder and KAVON, else 0.
float sliceAngleIncrement(ProcessKind kind);

// 45° in radians, the default base angle of every kind.
inline constexpr float DEFAULT_BASE_ANGLE = 0.7853982f;

} // namespace vek
