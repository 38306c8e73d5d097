#pragma once

#include "base/MachineOptions.hpp"
#include "base/Solid.hpp"
#include "base/Vertex.hpp"
#include "geometry/RasterBuilder.hpp"
#include "output/ctrlEstimadorDeTempo.hpp"

#include <string>

namespace vek {

// The "Estimador de Tempo" dialog without a toolkit. Each press of "Estimar" fills and
// orders a copy of the planned stack afresh with the dialog's own copy of the raster
// generator, starting from the dialog's own tool position (the origin when the dialog
// opens, then where the previous press ended), and estimates the build time on it. The
// plan itself is never changed.
class EstimadorDeTempo {
  public:
    EstimadorDeTempo(const Solid& solid, const MachineOptions& machine,
                     const RasterBuilder& raster);

    // "Estimar": refresh, estimate, show. Returns the time in s.
    float estimate();

    // "00:00:00" until the first estimate, then "h:mm:ss".
    const std::string& resultText() const { return resultText_; }
    float seconds() const { return seconds_; }
    const BuildTimeTerms& terms() const { return terms_; }
    const Vertex& toolPosition() const { return toolPosition_; }

    // Threads of the refresh's fills (the result does not depend on it).
    int threads;

  private:
    const Solid& solid_;
    const MachineOptions& machine_;
    RasterBuilder raster_;
    Vertex toolPosition_;
    std::string resultText_ = "00:00:00";
    float seconds_ = 0;
    BuildTimeTerms terms_;
};

} // namespace vek
