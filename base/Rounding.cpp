#include "base/Rounding.hpp"

#include <cmath>

namespace vek {

namespace {

// 10^n for whole n: the values std::pow gives, which are exact in single precision up
// to 10^10; the table spares the STL reader a pow per coordinate.
constexpr float POWERS_OF_TEN[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                   1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

float powerOfTen(float n) {
    if (n >= 0 && n <= 10 && n == std::floor(n)) return POWERS_OF_TEN[static_cast<int>(n)];
    return std::pow(10.0f, n);
}

// Below this a rounded-up quotient c / s scales back to within half a unit of c, so the
// second step of the rounding finds c again (or leaves the value) and can be skipped.
constexpr float ONE_STEP_LIMIT = 4194304.0f; // 2^22

} // namespace

float roundDecimals(float x, float n) {
    const float s = powerOfTen(n);
    float v = std::fabs(x);
    const float scaled = v * s;
    if (scaled < ONE_STEP_LIMIT) {
        const float up = std::ceil(scaled);
        v = up - scaled <= 0.5f ? up / s : std::floor(scaled) / s;
        return x < 0 ? -v : v;
    }
    // Round up when the fraction is a half or more, then round down whatever the product
    // of the result leaves below a half: two steps, each in single precision.
    if (std::ceil(scaled) - scaled <= 0.5f) v = std::ceil(scaled) / s;
    const float rescaled = v * s;
    if (rescaled - std::floor(rescaled) < 0.5f) v = std::floor(rescaled) / s;
    return x < 0 ? -v : v;
}

} // namespace vek
