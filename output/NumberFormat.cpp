/*
 * Turns numbers into the text and the integer units of the machine files, appending text to the
 * caller's buffer. The decimal writers deal with NaN and infinity first, then round the value once
 * into a sign, digits and an exponent, and lay those digits out in fixed or exponent form. Since
 * the layout works on digits that are already rounded, no later step can round a second time. The
 * unit conversions stand apart and share one clamped truncation.
 */
#include "output/NumberFormat.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace vek {
namespace {

// A finite value rounded to a number of significant digits: sign, the digits without
// the point, and the decimal exponent of the first digit.
struct Digits {
    bool negative = false;
    char digits[24] = {};
    int count = 0;
    int exponent = 0;
};

// `significant` must lie between 1 and 24, the room in `digits`; the callers pass 6 and 7. For
// 123.5 and 6 digits the text 1.23500e+02 gives the digits 123500 and the exponent 2.
Digits roundedDigits(double value, int significant) {
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, significant - 1);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    Digits d;
    std::size_t i = 0;
    if (text[i] == '-') {
        d.negative = true;
        ++i;
    }
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.') d.digits[d.count++] = text[i];
    ++i; // past the 'e'
    int exponent = 0;
    // from_chars takes a minus sign but no plus sign, so a '+' is stepped over.
    std::from_chars(text.data() + i + (text[i] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    d.exponent = exponent;
    return d;
}

// Significant digits after the last non-zero one carry nothing.
int withoutTrailingZeros(const Digits& d) {
    // One digit is kept whatever it is, so zero still prints as "0".
    int n = d.count;
    while (n > 1 && d.digits[n - 1] == '0')
        --n;
    return n;
}

void appendFixed(std::string& out, const Digits& d) {
    if (d.negative) out.push_back('-');
    const int used = withoutTrailingZeros(d);
    if (d.exponent < 0) {
        out.append("0.");
        // 0.05 has the exponent −2: one zero after the point, then the 5.
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits, static_cast<std::size_t>(used));
        return;
    }
    const int integerDigits = d.exponent + 1;
    // Compares with `count`, not `used`, because zeros before the point belong to the number: 500
    // keeps both of them. Places beyond the rounded digits are filled with '0'.
    for (int i = 0; i < integerDigits; ++i)
        out.push_back(i < d.count ? d.digits[i] : '0');
    if (used > integerDigits) {
        out.push_back('.');
        out.append(d.digits + integerDigits, static_cast<std::size_t>(used - integerDigits));
    }
}

void appendExponent(std::string& out, const Digits& d) {
    if (d.negative) out.push_back('-');
    const int used = withoutTrailingZeros(d);
    out.push_back(d.digits[0]);
    if (used > 1) {
        out.push_back('.');
        out.append(d.digits + 1, static_cast<std::size_t>(used - 1));
    }
    out.push_back('e');
    out.push_back(d.exponent < 0 ? '-' : '+');
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    if (magnitude < 100) out.push_back('0');
    if (magnitude < 10) out.push_back('0');
    appendInt(out, magnitude);
}

// True means the text is written and the caller must stop, since roundedDigits can only take apart
// finite values.
bool appendNonFinite(std::string& out, double value) {
    if (std::isnan(value))
        out.append("nan");
    else if (std::isinf(value))
        out.append(value < 0 ? "-inf" : "inf");
    else
        return false;
    return true;
}

} // namespace

void appendInt(std::string& out, std::int64_t value) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void appendSmlDecimal(std::string& out, float value) {
    // The digit form is defined only for 0 ≤ v < 0.09, where 101·v + 48 lies in '0'..'9'.
    if (value >= 0 && value < 0.09f) {
        out.append(".0");
        out.push_back(static_cast<char>(static_cast<int>(101.0f * value + 48.0f)));
        return;
    }
    if (appendNonFinite(out, value)) return;
    // The buffer may already hold text, so the leading zero is looked for where this number
    // starts.
    const std::size_t from = out.size();
    appendFixed(out, roundedDigits(value, 7));
    if (out[from] == '0' && out.size() > from + 1) out.erase(from, 1);
}

void appendGeneral(std::string& out, double value) {
    if (appendNonFinite(out, value)) return;
    const Digits d = roundedDigits(value, 6);
    // The exponent is the one after rounding: 999999.7 becomes 1.00000e+06 and is written as
    // "1e+006".
    if (d.exponent < -4 || d.exponent >= 6)
        appendExponent(out, d);
    else
        appendFixed(out, d);
}

std::int32_t truncateToInt(double value) {
    // NaN compares false with both bounds and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (value <= lo) return std::numeric_limits<std::int32_t>::min();
    if (value >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

std::int32_t hundredthsOfMm(float mm) {
    return truncateToInt(mm * 100.0f);
}

std::int32_t thousandthsOfInch(float mm) {
    // 1 mm gives 39.37 and so 39; −1 mm gives −39.
    return truncateToInt(static_cast<double>(mm) / MM_PER_MIL);
}

} // namespace vek
