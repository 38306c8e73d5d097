/*
 * Builds a stack of layers of varying thickness and passes it to the slicer's own cutting,
 * chaining and classification. The plan climbs from z = 0 one step at a time, the top of each step
 * being the start of the next. A step is chosen from the facet normals at each candidate top and
 * from the sorted heights of the horizontal faces. The climb shares one params object: the steps
 * write into it and each new layer takes a copy. The plan has to be checked before it is built,
 * because building clears the old layers.
 */
#include "model/SlicerAdaptive.hpp"

#include "base/Constants.hpp"
#include "base/KindDefaults.hpp"
#include "model/LayerBodies.hpp"
#include "model/Slicer.hpp"
#include "model/SlicerPlan.hpp"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// FDM and Bioextruder candidates: the machines' standard and fine layers (mm).
constexpr float FDM_THICK = 0.3048f;
constexpr float FDM_THIN = 0.1524f;
constexpr float SLS_LAYER = 0.3f;
constexpr float BIOEXTRUDER_THICK = 0.254f;
constexpr float BIOEXTRUDER_THIN = 0.178f;

// Cross product of the edges from corner 0 to corners 1 and 2, so it points to the side from which
// the corners run counter-clockwise. It is not unit length, and is zero when the corners lie on
// one line.
Vector3 windingNormal(const Facet& f) {
    const float ux = f.v[1].x - f.v[0].x, uy = f.v[1].y - f.v[0].y, uz = f.v[1].z - f.v[0].z;
    const float vx = f.v[2].x - f.v[0].x, vy = f.v[2].y - f.v[0].y, vz = f.v[2].z - f.v[0].z;
    return Vector3(uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx);
}

// v scaled to unit length; false when v has no finite non-zero length.
bool unitLength(Vector3& v) {
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negation so that a NaN length fails too; v is left unchanged on failure.
    if (!(n > 0.0f) || !std::isfinite(n)) return false;
    v.set(v.x / n, v.y / n, v.z / n);
    return true;
}

// Signed angle of the normal above the horizontal: 0 for a vertical wall, π/2 for a measure of 1,
// -π/2 for -1. The clamp matters because rounding can push a unit normal slightly past 1, where
// acos gives NaN.
float surfaceAngleOf(float measure) {
    return HALF_PI - std::acos(std::clamp(measure, -1.0f, 1.0f));
}

} // namespace

std::vector<float> candidateThicknesses(ProcessKind kind) {
    switch (kind) {
    case ProcessKind::Fdm:
        return {FDM_THICK, FDM_THIN};
    case ProcessKind::SlsWinMark:
    case ProcessKind::SlsHpgl:
        return {SLS_LAYER};
    case ProcessKind::Bioextruder:
        return {BIOEXTRUDER_THICK, BIOEXTRUDER_THIN};
    default:
        return {};
    }
}

bool hasAdaptiveCandidates(ProcessKind kind) {
    return !candidateThicknesses(kind).empty();
}

Vector3 surfaceNormal(const Facet& facet) {
    Vector3 n = facet.normal;
    if (unitLength(n)) return n;
    n = windingNormal(facet);
    if (unitLength(n)) return n;
    return Vector3();
}

std::vector<float> flatHeights(const std::vector<Facet>& facets) {
    std::vector<float> heights;
    for (const Facet& f : facets) {
        const Vector3 n = surfaceNormal(f);
        // A facet of no area has a zero normal, which would pass both tolerance tests; the z test
        // keeps it out.
        if (std::fabs(n.x) < FLAT_NORMAL_TOLERANCE && std::fabs(n.y) < FLAT_NORMAL_TOLERANCE &&
            n.z != 0.0f)
            heights.push_back((f.v[0].z + f.v[1].z + f.v[2].z) / 3.0f);
    }
    return heights;
}

float surfaceMeasure(const std::vector<Facet>& facets, float h) {
    float measure = 0.0f;
    for (const Facet& f : facets) {
        if (h < f.minZ() || h > f.maxZ()) continue;
        const float z = surfaceNormal(f).z;
        if (std::fabs(z) > std::fabs(measure)) measure = z;
    }
    return measure;
}

std::optional<Message> checkAdaptivePlan(ProcessKind kind, float zmax) {
    const std::vector<float> t = candidateThicknesses(kind);
    if (t.empty()) return messages::noAdaptiveThicknesses(kind);
    if (!std::isfinite(zmax)) return messages::invalidSliceHeight();
    const float thinnest = *std::min_element(t.begin(), t.end());
    // Counts as if every layer were the thinnest, the most the walk can produce: 100 mm at 0.1524
    // mm gives about 656.
    const double layers = static_cast<double>(std::max(zmax, 0.0f)) / thinnest;
    if (layers > MAX_PLANNED_LAYERS)
        return messages::partTooTall(std::max(zmax, 0.0f), thinnest, layers, MAX_PLANNED_LAYERS);
    // Every sum must move on, or the walk would stand still at some height.
    if (!thicknessAdvances(thinnest, 0.0f, std::max(zmax, 0.0f) + t.front()))
        return messages::invalidThickness(thinnest);
    return std::nullopt;
}

AdaptiveSurface::AdaptiveSurface(const std::vector<Facet>& f) : facets(f), flat(flatHeights(f)) {
    std::sort(flat.begin(), flat.end());
}

bool AdaptiveSurface::faceInside(float low, float high) const {
    // The first height above low decides alone, as the list is sorted: if it is not below high, no
    // later one is. A face exactly at low or high is not inside, so a layer may end on it.
    const auto it = std::upper_bound(flat.begin(), flat.end(), low);
    return it != flat.end() && *it < high;
}

AdaptiveStep nextAdaptiveLayer(const AdaptiveSurface& surface, const std::vector<float>& t, float z,
                               float limitAngle, LayerParams& params) {
    const float limit = std::cos(limitAngle);
    const std::size_t last = t.size() - 1;
    bool decided = false;
    std::optional<std::size_t> firstFlat;
    for (std::size_t i = 0; i < t.size(); ++i) {
        z = z + t[i];
        const float m = surfaceMeasure(surface.facets, z);
        params.setSurfaceAngle(surfaceAngleOf(m));
        const bool inside = surface.faceInside(z - t[i], z);
        if (!decided) {
            // Once one candidate passes this test, the thinner ones are tried for horizontal faces
            // only, not for slope.
            if (std::fabs(m) < limit) {
                decided = true;
            } else if (i == last) {
                // No candidate was steep enough, so the last is taken without asking whether a
                // face lies inside it.
                return {z, t[i]};
            } else {
                z = z - t[i];
                continue;
            }
        }
        if (!inside) return {z, t[i]};
        if (!firstFlat) firstFlat = i;
        // Every candidate from the first steep one on holds a face. With 0.3048 and 0.1524 from z
        // = 0.1524 and a face at 0.2, both tops (0.4572 and 0.3048) enclose it, so the step goes
        // back to the thick one and ends at 0.4572.
        if (i == last) return {z - t[i] + t[*firstFlat], t[*firstFlat]};
        z = z - t[i];
    }
    return {z, t[last]};
}

void planAdaptiveLayers(CursorList<Layer>& layers, const std::vector<Facet>& facets,
                        LayerParams& params, float zmax, float limitAngle, ProcessKind kind) {
    const std::vector<float> t = candidateThicknesses(kind);
    const AdaptiveSurface surface(facets);
    layers.clear();
    float z = 0.0f;
    int n = 0;
    for (;;) {
        const AdaptiveStep step = nextAdaptiveLayer(surface, t, z, limitAngle, params);
        z = step.top;
        // Whatever height remains above the last step that fits gets no layer.
        if (z > zmax) break;
        ++n;
        auto* layer = new Layer();
        layer->z = z;
        layer->layerNumber = n;
        params.setLayerThickness(step.thickness);
        params.setAngleIncrement(sliceAngleIncrement(kind));
        params.setLayerNumber(n);
        layer->params = params;
        layers.append(layer);
    }
}

void pairThinLayers(Solid& solid) {
    bool rotate = false;
    Layer* layer = nullptr;
    CursorList<Layer>& layers = solid.layers;
    layers.reset();
    while (layers.next(layer)) {
        if (!(layer->params.layerThickness() < THIN_LAYER_LIMIT)) continue;
        layer->params.setThickRasterRotate90(rotate);
        // Advances the same cursor as the loop, so the partner is not tested as the start of a
        // pair. Thicknesses 0.15, 0.15, 0.3, 0.15, 0.3 give off, off, untouched, on, on.
        if (layers.next(layer)) layer->params.setThickRasterRotate90(rotate);
        rotate = !rotate;
    }
    layers.reset();
}

SliceOutcome Slicer::sliceAdaptive(Solid& solid) {
    const bool tooLarge = tooLargeForTable(solid.box);
    if (auto refusal = checkAdaptivePlan(kind_, solid.box.maxZ)) {
        reporter_.report(*refusal, 0);
        return SliceOutcome::Refused;
    }
    planAdaptiveLayers(solid.layers, solid.facets, solid.params, solid.box.maxZ,
                       ADAPTIVE_LIMIT_ANGLE, kind_);
    cutAndChain(solid.layers, solid.facets);
    classifyAndUnite(solid);
    // Layers outside a pair keep the setting they copied from solid.params during planning.
    if (solid.eairEnabled && solid.params.thickRasterRotate90()) pairThinLayers(solid);
    solid.layers.reset();
    return tooLarge ? SliceOutcome::TooLarge : SliceOutcome::Done;
}

} // namespace vek
