#include "base/Rounding.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace vek {
namespace {

TEST(RoundDecimals, HalvesGoAwayFromZeroInSinglePrecision) {
    struct Case {
        float x, n, want;
    };
    const std::vector<Case> cases = {
        {2.71828f, 2, 2.72f},
        {2.71428f, 2, 2.71f},
        {-1.5f, 0, -2.0f},
        {0.5f, 0, 1.0f},
        {2.5f, 0, 3.0f},
        {-2.5f, 0, -3.0f},
        {1.4999f, 0, 1.0f},
        {-0.4f, 0, -0.0f},
        {1.1234567f, 6, 1.123457f},
        {-1.1234564f, 6, -1.123456f},
        {12.34565f, 4, 12.3457f},
        // 1.005 is stored as 1.00499999…, but 1.005 × 100 rounds to 100.5 in single
        // precision, so the half goes up.
        {1.005f, 2, 1.01f},
        {0.0f, 8, 0.0f},
        {1.23456789e-5f, 8, 1.235e-5f},
        {150000.0f, 0, 150000.0f},
        {7.0f, 4, 7.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundDecimals(c.x, c.n), c.want) << c.x << " to " << c.n << " decimals";
}

// The rounding in its two steps as written first: up when the fraction is a half or more,
// then down whatever the product of the result leaves below a half.
float twoStepRounding(float x, float n) {
    const float s = std::pow(10.0f, n);
    float v = std::fabs(x);
    const float scaled = v * s;
    if (std::ceil(scaled) - scaled <= 0.5f) v = std::ceil(scaled) / s;
    const float rescaled = v * s;
    if (rescaled - std::floor(rescaled) < 0.5f) v = std::floor(rescaled) / s;
    return x < 0 ? -v : v;
}

// The rounding skips the second step where it cannot change the result: bit for bit the
// two-step form over a spread of floats up to far beyond the working area, and on both
// sides of the halves, where the first step rounds up.
TEST(RoundDecimals, MatchesTheTwoStepFormBitForBit) {
    std::vector<float> xs;
    for (std::uint32_t bits = 0; bits < 0x48000000u; bits += 4099) // up to 131072
        xs.push_back(std::bit_cast<float>(bits));
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> units(0, 50000000);
    for (int k = 0; k < 200000; ++k) {
        float x = (static_cast<float>(units(rng)) + 0.5f) / 10000.0f;
        for (int step = 0; step < 3; ++step) {
            xs.push_back(x);
            x = std::nextafter(x, 0.0f);
        }
    }
    xs.push_back(std::numeric_limits<float>::infinity());
    xs.push_back(std::numeric_limits<float>::quiet_NaN());
    for (float n : {0.0f, 2.0f, 4.0f, 5.0f, 8.0f}) {
        for (float x : xs) {
            for (float signed_ : {x, -x}) {
                const float want = twoStepRounding(signed_, n);
                const float got = roundDecimals(signed_, n);
                ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
                    << signed_ << " to " << n << " decimals";
            }
        }
    }
}

TEST(RoundDecimals, KeepsTheSignOfNegativeValues) {
    EXPECT_TRUE(std::signbit(roundDecimals(-0.00001f, 4)));
    EXPECT_FALSE(std::signbit(roundDecimals(0.00001f, 4)));
}

} // namespace
} // namespace vek
