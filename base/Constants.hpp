#pragma once

// Angles and tolerances shared by every step. The float values are spelled exactly as the
// planner has always used them: a constant that differs in its last bit changes the
// machine files.

namespace vek {

// Angles, radians, single precision.
inline constexpr float HALF_PI = 1.5707964f;
inline constexpr float PI = 3.1415927f;
inline constexpr float THREE_HALVES_PI = 4.712389f;
// The step of angle normalisation.
inline constexpr float TWO_PI = 6.2831855f;
// An angle is normalised while it is at least this (just below TWO_PI).
inline constexpr float TWO_PI_LIMIT = 6.2831853f;
inline constexpr float RADIANS_PER_DEGREE = 0.017453292f;
// π in double precision, for sums that are carried in double (solid angles).
inline constexpr double PI_DOUBLE = 3.14159265358979323846;

// Planar point equality: two points are equal when their planar distance is at most this
// (mm); z never takes part.
inline constexpr float POINT_TOLERANCE = 0.0001f;

// Decimals that the slicing, crossing, raster and union steps round their results to.
inline constexpr float ROUND_DECIMALS = 4.0f;

// How far (mm) a coordinate rounded to ROUND_DECIMALS may be searched for beyond
// where float arithmetic put it: rounding moves a coordinate v by at most
// 1e-4 + 3e-7·|v| mm (half a unit of the last decimal, one unit when the rescaled value
// lands just under a whole number, plus the float error of the scaling, and the error
// of a line evaluated at v). The margin lies well above that.
inline double roundingSlack(double magnitude) {
    return 1e-3 + 1e-5 * magnitude;
}

} // namespace vek
