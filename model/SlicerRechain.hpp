#pragma once

#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "model/CutOrigin.hpp"
#include "model/SliceForms.hpp"
#include "model/Slicer.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace vek {

// Second chaining of a layer whose first chaining (tolerance only) left a chain open.
//
// The tolerance is not transitive: sliver facets give segments shorter than it, folds of a
// few tolerances turn back on themselves, and two facets sharing an edge interpolate its
// cut point from opposite ends, so the two copies can lie more than a tolerance apart.
// Every cut point knows the mesh edge (or corner) it was cut from, and a closed mesh gives
// every edge point a partner cut from the same edge by the neighbouring facet: following
// those partners closes every chain of a closed mesh, whatever the distances.

// The ends of the layer's cut points when they are laid out as the cutting pass leaves
// them (partners side by side, each pointing to the other); empty otherwise.
std::vector<CutEnd> recordCutEnds(const CursorList<Vertex>& points);

bool hasOpenContour(const CursorList<Contour>& contours);

// Replaces the layer's contours by the chains of the recorded ends. Ends 2k and 2k + 1
// form a segment; two ends are at the same spot when they lie on the same mesh edge or
// corner, or, for ends that are alone on theirs (no other end lies on it, or it is not
// known), when they are equal within the tolerance. With a the first end not yet used,
// in order:
// - a segment whose ends are at the same spot is dropped;
// - the chain a → partner grows at its end e: by the partner of the first unused end at
//   e's mesh edge or corner whose segment runs on (its far end at neither e's spot nor
//   that of the vertex before e), preferring one whose facet runs the same way round as
//   e's; ends there whose segment only repeats the last one or has no length are dropped
//   with their partners. An end alone on its edge grows by the tolerance rule among the
//   ends that are alone too, as the first chaining does;
// - the chain closes when its end comes to a's spot (that end dropped); a chain that
//   cannot close also grows backwards from a, so that a gap shows as one open chain
//   whose head and tail are its two sides.
// `forms` null groups the ends through a hash table; other forms must give the same
// groups.
void rechainLayer(Layer& layer, std::span<const CutEnd> ends, std::span<const Facet* const> facets,
                  const SliceForms* forms);

// The chaining pass of one layer's cut points: the tolerance chaining (indexed when `forms`
// is null and the points lie as the cutting pass leaves them), then, only if it left a
// chain open, rechainLayer on the same segments.
void chainLayer(Layer& layer, std::span<const Facet* const> facets, const SliceForms* forms);

// The same, indexed, on the layer's cut ends held apart from it (its cutPoints unused).
void chainLayerEnds(Layer& layer, std::span<const CutEnd> ends,
                    std::span<const Facet* const> facets);

} // namespace vek
