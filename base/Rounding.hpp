#pragma once

namespace vek {

// Rounds x to n decimals with halves going away from zero, in single precision. n is a
// float because callers pass it as one; every rounding of a coordinate or angle goes
// through here.
float roundDecimals(float x, float n);

} // namespace vek
