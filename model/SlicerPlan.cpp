#include "model/SlicerPlan.hpp"

#include "base/KindDefaults.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vek {

bool thicknessAdvances(float t, float zFrom, float zTo) {
    if (!std::isfinite(t) || !(t > 0.0f)) return false;
    if (!(zFrom < zTo)) return true;
    // A step of at least one unit in the last place of the largest height reached moves
    // every sum on: rounding can take back at most half of it.
    const float top = std::max(std::fabs(zFrom), std::fabs(zTo));
    const float ulp = std::nextafter(top, std::numeric_limits<float>::infinity()) - top;
    return t >= ulp;
}

namespace {

bool isPositiveThickness(float t) {
    return std::isfinite(t) && t > 0.0f;
}

} // namespace

std::optional<Message> checkUniformPlan(const LayerParams& params, float zmin, float zmax) {
    if (!std::isfinite(zmin) || !std::isfinite(zmax)) return messages::invalidSliceHeight();
    const float t = params.layerThickness();
    if (!isPositiveThickness(t)) return messages::invalidThickness(t);
    // Too many layers is the cause that the user can act on: it is named before the
    // precision limit, which only a part far above the origin can reach on its own.
    const double height = static_cast<double>(zmax) - zmin;
    if (height / t > MAX_PLANNED_LAYERS)
        return messages::partTooTall(static_cast<float>(height), t, height / t, MAX_PLANNED_LAYERS);
    if (!thicknessAdvances(t, zmin, zmax)) return messages::invalidThickness(t);
    return std::nullopt;
}

void planUniform(CursorList<Layer>& layers, LayerParams& params, float zmin, float zmax,
                 ProcessKind kind) {
    const float t = params.layerThickness();
    layers.clear();
    float z = zmin;
    int i = 0;
    while (z < zmax - t) {
        z = z + t;
        auto* layer = new Layer();
        layer->z = z;
        layer->layerNumber = i + 1;
        ++i;
        params.setLayerNumber(i);
        params.setAngleIncrement(sliceAngleIncrement(kind));
        layer->params = params;
        layer->filled = false;
        layers.append(layer);
    }
}

std::optional<Message> checkRecordPlan(const CursorList<LayerParams>& records, float zmax,
                                       ProcessKind kind) {
    if (!std::isfinite(zmax)) return messages::invalidSliceHeight();
    // Heights run from 0 up to zmax.
    const float top = std::max(zmax, 0.0f);
    for (const LayerParams& r : records)
        if (!isPositiveThickness(r.layerThickness()))
            return messages::invalidThickness(r.layerThickness());
    const float fallback = recordDefaults(kind).layerThickness();
    if (!isPositiveThickness(fallback)) return messages::invalidThickness(fallback);
    // The thinnest record bounds how many layers the plan can make.
    float thinnest = fallback;
    for (const LayerParams& r : records)
        thinnest = std::min(thinnest, r.layerThickness());
    const double layers = static_cast<double>(top) / thinnest;
    if (layers > MAX_PLANNED_LAYERS)
        return messages::partTooTall(top, thinnest, layers, MAX_PLANNED_LAYERS);
    for (const LayerParams& r : records)
        if (!thicknessAdvances(r.layerThickness(), 0.0f, top))
            return messages::invalidThickness(r.layerThickness());
    if (!thicknessAdvances(fallback, 0.0f, top)) return messages::invalidThickness(fallback);
    return std::nullopt;
}

void planFromRecords(CursorList<Layer>& layers, CursorList<LayerParams>& records, float zmax,
                     ProcessKind kind) {
    layers.clear();
    float z = 0.0f;
    int n = 0;
    records.reset();
    for (;;) {
        LayerParams* record = nullptr;
        if (!records.next(record)) {
            record = new LayerParams(recordDefaults(kind));
            records.append(record);
            records.seek(n);
        }
        z = z + record->layerThickness();
        if (z > zmax) break;
        auto* layer = new Layer();
        layer->z = z;
        layer->layerNumber = n + 1;
        ++n;
        layer->params = *record;
        layers.append(layer);
    }
}

} // namespace vek
