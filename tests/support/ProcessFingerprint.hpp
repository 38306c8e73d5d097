#pragma once

#include "app/ProcessController.hpp"
#include "app/ProcessFileWriter.hpp"

#include <cstdint>
#include <string>

namespace vek::test {

// Everything a refused process file must leave as it was, as one comparable text: both
// facet lists, box, coefficients, turn, every layer's height, contours and record, the
// support stack, the process state and the viewed layer.
inline std::string processFingerprint(const ProcessController& c) {
    const Solid& s = *c.solid();
    std::string f;
    auto put = [&f](const void* p, std::size_t n) { f.append(static_cast<const char*>(p), n); };
    for (const Facet& x : s.facets)
        put(&x, sizeof x);
    for (const Facet& x : s.originalFacets)
        put(&x, sizeof x);
    put(&s.box, sizeof s.box);
    const float numbers[] = {s.shrinkX,
                             s.shrinkY,
                             s.shrinkZ,
                             s.rotation[0],
                             s.rotation[1],
                             s.rotation[2],
                             s.previousRotation[0],
                             s.previousRotation[1],
                             s.previousRotation[2]};
    put(numbers, sizeof numbers);
    f += std::to_string(s.shrinkApplied) + std::to_string(s.undoRotationAvailable);
    f += processFileRow(s.params) + "|";
    for (const Layer& l : s.layers) {
        f += std::to_string(l.z) + " " + std::to_string(l.contours.count()) + " " +
             std::to_string(l.contourPasses.count()) + " " + processFileRow(l.params) + "\n";
        f += std::to_string(l.params.continuousRaster());
    }
    f += "support " + std::to_string(s.supportLayers.count());
    f += " state " + std::to_string(static_cast<int>(c.status().state));
    f += " kind " + std::to_string(static_cast<int>(c.status().kind));
    f += " viewed " + std::to_string(reinterpret_cast<std::uintptr_t>(c.currentLayer()));
    return f;
}

} // namespace vek::test
