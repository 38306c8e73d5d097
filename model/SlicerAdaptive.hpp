#pragma once

#include "base/CursorList.hpp"
#include "base/Layer.hpp"
#include "base/LayerParams.hpp"
#include "base/Messages.hpp"
#include "base/ProcessStatus.hpp"
#include "base/Solid.hpp"
#include "base/Vertex.hpp"

#include <optional>
#include <vector>

namespace vek {

// Adaptive planning: each layer takes one of the kind's candidate thicknesses, thick where
// the surface is steep, thin where it is flatter than the limit angle or where a horizontal
// face would fall inside the layer. Only the heights differ from the uniform plan: cutting,
// chaining and classification are the slicer's own.

// Limit angle of the surface, rad (45°); the plan compares |normal z| with its cosine.
inline constexpr float ADAPTIVE_LIMIT_ANGLE = 0.7853982f;
// A normal with |x| and |y| below this and z not 0 marks a horizontal facet.
inline constexpr float FLAT_NORMAL_TOLERANCE = 0.001f;
// Below this layer thickness (mm) a layer is thin for the pairing of the thick raster.
inline constexpr float THIN_LAYER_LIMIT = 0.2f;

// Thicknesses of a kind, thickest first (mm); empty for the kinds that have none (Fab@Home,
// KAVON), which cannot be planned adaptively.
std::vector<float> candidateThicknesses(ProcessKind kind);
bool hasAdaptiveCandidates(ProcessKind kind);

// The unit normal the surface tests read: the stored normal scaled to unit length, or,
// when it is zero or not finite (files that store no normals), the normal of the corner
// winding. Zero only for a facet of no area.
Vector3 surfaceNormal(const Facet& facet);
// Mean z of every horizontal facet, in facet order.
std::vector<float> flatHeights(const std::vector<Facet>& facets);
// Among the facets whose z range contains h (ends included), the normal z of largest
// magnitude, signed, the first facet winning a tie; 0 when none spans h.
float surfaceMeasure(const std::vector<Facet>& facets, float h);

// What the candidate walk reads: the facets and the sorted heights of their horizontal
// faces.
struct AdaptiveSurface {
    explicit AdaptiveSurface(const std::vector<Facet>& facets);
    // Some horizontal face lies strictly between low and high.
    bool faceInside(float low, float high) const;

    const std::vector<Facet>& facets;
    std::vector<float> flat;
};

// The top and thickness of the layer above height z: the first candidate whose top lies on
// a surface steeper than limitAngle (rad), or else the last candidate, and then the first of
// those that holds no horizontal face strictly inside; when every candidate tried holds
// one, the first candidate that held one. Writes params' surfaceAngle for every candidate
// tried. `t` holds at least one thickness, thickest first.
struct AdaptiveStep {
    float top;
    float thickness;
};
AdaptiveStep nextAdaptiveLayer(const AdaptiveSurface& surface, const std::vector<float>& t, float z,
                               float limitAngle, LayerParams& params);

// The message that refuses an adaptive plan of the kind up to zmax (no candidates, a height
// that is not finite, too many layers), or nothing when it can run.
std::optional<Message> checkAdaptivePlan(ProcessKind kind, float zmax);
// Clears `layers` and plans them from z = 0 up to zmax (a layer exactly at zmax is kept):
// every layer copies params after its layerThickness, layerNumber, angleIncrement and
// surfaceAngle (of the last candidate tried) are set. Runs only on a plan checkAdaptivePlan
// accepted; limitAngle in rad.
void planAdaptiveLayers(CursorList<Layer>& layers, const std::vector<Facet>& facets,
                        LayerParams& params, float zmax, float limitAngle, ProcessKind kind);
// Groups thin layers in pairs from the bottom: a layer thinner than THIN_LAYER_LIMIT and the
// layer above it (whatever its thickness) get the same thickRasterRotate90, which alternates
// off, on, off, … from pair to pair.
void pairThinLayers(Solid& solid);

} // namespace vek
