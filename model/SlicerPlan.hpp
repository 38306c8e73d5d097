#pragma once

#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "base/LayerParams.hpp"
#include "base/Messages.hpp"
#include "base/ProcessStatus.hpp"

#include <optional>

namespace vek {

// Pass 1 of the slicer: the layer heights. The checks come first and touch nothing; a plan
// runs only on inputs its check accepted, which guarantees that it ends.

// Most layers a plan may make: far beyond any machine (25 m of 0.254 mm layers), it keeps a
// part modelled in the wrong unit from exhausting memory.
inline constexpr double MAX_PLANNED_LAYERS = 100000;

// True when t is finite, positive and large enough that every single-precision sum z + t
// with z between zFrom and zTo (mm) is greater than z. An empty range (zFrom ≥ zTo) asks
// only for a finite positive t.
bool thicknessAdvances(float t, float zFrom, float zTo);

// The message that refuses a uniform plan over [zmin, zmax), or nothing when it can run.
std::optional<Message> checkUniformPlan(const LayerParams& params, float zmin, float zmax);
// Layers at zmin + t, zmin + 2t, … below zmax; writes params' layerNumber and
// angleIncrement; each layer copies params.
void planUniform(CursorList<Layer>& layers, LayerParams& params, float zmin, float zmax,
                 ProcessKind kind);

// The message that refuses a plan from records up to zmax: every record of the list and
// the kind's default record are checked.
std::optional<Message> checkRecordPlan(const CursorList<LayerParams>& records, float zmax,
                                       ProcessKind kind);
// Each layer copies its record and adds its thickness; the list grows by default records
// of the kind when it runs out. A layer at exactly zmax is kept.
void planFromRecords(CursorList<Layer>& layers, CursorList<LayerParams>& records, float zmax,
                     ProcessKind kind);

} // namespace vek
