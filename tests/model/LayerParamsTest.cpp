#include "model/LayerParams.hpp"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(LayerParams, BaseAngleNudgedOffAxes) {
    constexpr float deg = 3.1415927f / 180.0f;
    LayerParams p;
    p.setBaseAngle(0);
    EXPECT_EQ(p.baseAngle(), 1.7453292e-6f);
    p.setBaseAngle(45 * deg);
    EXPECT_EQ(p.baseAngle(), 45 * deg);
}

} // namespace
} // namespace vek
