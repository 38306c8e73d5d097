#pragma once

#include "base/Layer.hpp"
#include "base/Solid.hpp"
#include "output/WriteResult.hpp"

#include <functional>
#include <string>

namespace vek {

// Gives a layer its contour passes, raster region and normal raster (without ordering).
using LayerFiller = std::function<void(Layer&)>;

// The RML-1 print file of the Bioextruder: for every part layer its contour passes and
// then its raster paths, each an extruding run between an approach move and a lift.
// Coordinates and heights are integers in hundredths of a millimetre (truncated toward
// zero); lines end in CR LF. Support layers are not written.
class BioextWritter {
  public:
    // `filler` is handed every layer that has no raster paths yet and fills it when it was
    // never filled (a layer too narrow for any raster keeps its single set of contour
    // passes); an empty filler leaves such layers as they are.
    explicit BioextWritter(LayerFiller filler = {});

    // Writes the whole file; it replaces the old one only once complete. Layers filled
    // here stay filled.
    WriteResult writeFile(Solid& solid, const std::string& path);

  private:
    LayerFiller filler_;
};

} // namespace vek
