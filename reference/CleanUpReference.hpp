#pragma once

#include "base/Contour.hpp"

namespace vek::reference {

// The contour clean-up passes in their plain form: at every step each vertex removed since
// the kept one is tested again with the whole test. They give the result that the passes of
// geometry/ContourOps must reproduce vertex for vertex, bit for bit.
void removeFlatVertices(Contour& c, float tol);
void removeStraightVertices(Contour& c, float degrees);
void removeStraightVertices(Contour& c, float degrees, float maxDeviation);

} // namespace vek::reference
