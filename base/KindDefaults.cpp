/*
 * Supplies starting parameters by process kind: applyKindDefaults overwrites an existing set,
 * recordDefaults builds a new one, and sliceAngleIncrement gives the turn between layers. The
 * first two do not agree on the increment in every case, so they cannot replace each other.
 */
#include "base/KindDefaults.hpp"

namespace vek {

namespace {

bool isSls(ProcessKind k) {
    return k == ProcessKind::SlsWinMark || k == ProcessKind::SlsHpgl;
}

} // namespace

void applyKindDefaults(LayerParams& p, ProcessKind kind, ParamsOwner owner) {
    const bool sls = isSls(kind);
    const bool bio = kind == ProcessKind::Bioextruder;
    p.setLayerThickness(0.254f);
    p.setContourWidth(sls ? 0.3f : 0.508f);
    p.setRasterWidth(sls ? 0.3f : 0.508f);
    p.setBaseAngle(DEFAULT_BASE_ANGLE);
    p.setContinuousRaster(!sls);
    p.setZigzag(sls);
    p.setAlternateDirection(false);
    p.setScanSpeed(bio ? 5 : 0);
    p.setPositioningSpeed(bio ? 10 : 0);
    p.setDwellTime(bio ? 100 : 0);
    // The solid's set of FDM, Fab@Home and KAVON keeps increment 0: slicing gives each
    // layer its own.
    const bool turns = !sls && (owner == ParamsOwner::Layer || bio);
    // Set after zigzag and alternation, since those setters can change the increment. An Fdm layer
    // gets a quarter turn and an Fdm solid 0; Bioextruder turns for both owners, SLS for neither.
    p.setAngleIncrement(turns ? HALF_PI : 0.0f);
}

LayerParams recordDefaults(ProcessKind kind) {
    LayerParams p;
    p.setBaseAngle(DEFAULT_BASE_ANGLE);
    p.setLayerThickness(0.254f);
    if (isSls(kind)) {
        p.setContourWidth(0.3f);
        p.setRasterWidth(0.3f);
        p.setContinuousRaster(false);
        p.setAlternateDirection(false);
        p.setZigzag(true);
        // Only SlsHpgl sets the increment here; SlsWinMark keeps what the constructor and setters
        // left.
        if (kind == ProcessKind::SlsHpgl) p.setAngleIncrement(0.0f);
        return p;
    }
    p.setContourWidth(0.508f);
    p.setRasterWidth(0.508f);
    p.setContinuousRaster(true);
    p.setAngleIncrement(HALF_PI);
    // Returns before the zigzag and alternation setters below, so the quarter turn set above
    // survives.
    if (kind == ProcessKind::Bioextruder) {
        p.setScanSpeed(5);
        p.setPositioningSpeed(10);
        p.setDwellTime(100);
        return p;
    }
    // FDM (and Fab@Home, KAVON): zigzag off, then alternateDirection off, which leaves the
    // increment at 0.
    p.setZigzag(false);
    p.setAlternateDirection(false);
    return p;
}

float sliceAngleIncrement(ProcessKind kind) {
    switch (kind) {
    case ProcessKind::Fdm:
    case ProcessKind::Bioextruder:
    case ProcessKind::Kavon:
        return HALF_PI;
    // Both SLS kinds land here, as does a kind added later without its own case.
    default:
        return 0.0f;
    }
}

} // namespace vek
