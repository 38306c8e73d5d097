#include "app/EstimadorDeTempo.hpp"

#include "model/ParallelFor.hpp"
#include "output/EstimateRefresh.hpp"

namespace vek {

namespace {

// The dialog's generator copies the main one's settings; its messages about a layer's
// raster are those the plan's own fill gives, so the copy says nothing.
RasterBuilder silentCopy(const RasterBuilder& raster) {
    return RasterBuilder(nullptr, raster.forms());
}

} // namespace

EstimadorDeTempo::EstimadorDeTempo(const Solid& solid, const MachineOptions& machine,
                                   const RasterBuilder& raster)
    : threads(hardwareThreads()), solid_(solid), machine_(machine), raster_(silentCopy(raster)) {}

float EstimadorDeTempo::estimate() {
    const auto work = estimateWorkingCopy(solid_);
    refreshForEstimate(*work, raster_, toolPosition_, threads);
    BuildTimeEstimator estimator(*work, machine_);
    seconds_ = estimator.estimateBuildTime();
    terms_ = estimator.terms();
    resultText_ = buildTimeText(seconds_);
    return seconds_;
}

} // namespace vek
