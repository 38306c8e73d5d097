#include "base/Rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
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

TEST(RoundDecimals, KeepsTheSignOfNegativeValues) {
    EXPECT_TRUE(std::signbit(roundDecimals(-0.00001f, 4)));
    EXPECT_FALSE(std::signbit(roundDecimals(0.00001f, 4)));
}

} // namespace
} // namespace vek
