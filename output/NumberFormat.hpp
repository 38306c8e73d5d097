#pragma once

#include <cstdint>
#include <string>

namespace vek {

// The number forms of the machine files, each written in one place and appended to a text
// buffer. None of them consults the locale: a Portuguese desktop writes "0.5", never "0,5".

// Plain decimal, leading minus sign when negative, no padding.
void appendInt(std::string& out, std::int64_t value);

// The short decimal of the SML PD and WA commands. Below 0.09 the value is written as "."
// followed by "0" and the digit of the integer part of 101·v + 48 taken as a character
// code (0.05 → ".05"); from 0.09 up, as the shortest text with at most 7 significant
// digits, no exponent and no trailing zeros, with a leading "0" removed (0.1 → ".1",
// 0.4 → ".4", 5 → "5"). Negative and non-finite values, which no table holds, take the
// second form (−0.5 → "-0.5") instead of a character below '0'.
void appendSmlDecimal(std::string& out, float value);

// The "%g" form of the G-code program: at most 6 significant digits, no trailing zeros
// and no trailing point; exponent form ("1e-005": the letter e, a sign and at least three
// digits) only when the decimal exponent is below −4 or at least 6.
void appendGeneral(std::string& out, double value);

// Toward zero, clamped to the 32-bit range; NaN gives 0. Far-off coordinates therefore
// never make undefined conversions.
std::int32_t truncateToInt(double value);

// mm → hundredths of a millimetre (mm × 100 in single precision, toward zero).
std::int32_t hundredthsOfMm(float mm);

// mm → thousandths of an inch (mm / 0.0254, toward zero).
std::int32_t thousandthsOfInch(float mm);

// Millimetres per thousandth of an inch.
inline constexpr double MM_PER_MIL = 0.0254;

} // namespace vek
