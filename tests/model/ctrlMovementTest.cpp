#include "model/ctrlMovement.hpp"

#include "SlicerTestMeshes.hpp"
#include "model/StlReader.hpp"
#include "model/StlWriter.hpp"
#include "model/ctrlSolido.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace vek {
namespace {

// A solid loaded as the program loads one: both facet lists, placed at the origin.
std::unique_ptr<Solid> loadedBox(test::Point3 lo, test::Point3 hi) {
    Solid made;
    // The writer takes the shrinkage out; with coefficients of 1 the file holds the box.
    made.shrinkX = made.shrinkY = made.shrinkZ = 1;
    test::addBox(made, lo, hi);
    test::TempDir dir;
    test::writeFile(dir.file("box.stl"), binaryStl(made));
    auto solid = std::make_unique<Solid>();
    EXPECT_TRUE(loadStl(dir.file("box.stl"), *solid).ok());
    return solid;
}

std::vector<Facet> facetsOf(const std::vector<Facet>& list) {
    std::vector<Facet> out;
    for (const Facet& f : list)
        out.push_back(f);
    return out;
}

float extent(const Solid& s, int axis) {
    const BoundingBox& b = s.box;
    return axis == 0 ? b.maxX - b.minX : axis == 1 ? b.maxY - b.minY : b.maxZ - b.minZ;
}

TEST(ctrlMovement, TurningACubeBy45AboutZWidensItByTheDiagonal) {
    auto s = loadedBox({0, 0, 0}, {10, 10, 10});
    ctrlMovement(*s).rotateTo(0, 0, 45);
    EXPECT_NEAR(extent(*s, 0), 14.142f, 2e-3);
    EXPECT_NEAR(extent(*s, 1), 14.142f, 2e-3);
    EXPECT_NEAR(extent(*s, 2), 10.0f, 1e-4);
    // The minimum corner stays where it was.
    EXPECT_NEAR(s->box.minX, 0.0f, 1e-4);
    EXPECT_NEAR(s->box.minY, 0.0f, 1e-4);
    EXPECT_NEAR(s->box.minZ, 0.0f, 1e-4);
}

TEST(ctrlMovement, AnglesAreAbsoluteAndRebuiltFromTheReference) {
    auto s = loadedBox({0, 0, 0}, {20, 10, 4});
    s->shrinkX = s->shrinkY = s->shrinkZ = 1; // the turns alone
    const std::vector<Facet> reference = facetsOf(s->originalFacets);
    ctrlMovement m(*s);
    m.rotateTo(90, 0, 0);
    // 90 about X: Y and Z swap their extents.
    EXPECT_NEAR(extent(*s, 1), 4.0f, 1e-4);
    EXPECT_NEAR(extent(*s, 2), 10.0f, 1e-4);
    m.rotateTo(37, 12, 200);
    m.rotateTo(90, 0, 0);
    const std::vector<Facet> once = facetsOf(s->facets);
    m.rotateTo(90, 0, 0);
    const std::vector<Facet> again = facetsOf(s->facets);
    ASSERT_EQ(once.size(), again.size());
    for (std::size_t i = 0; i < once.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(once[i].v[k].x, again[i].v[k].x);
            EXPECT_EQ(once[i].v[k].z, again[i].v[k].z);
        }
    // The reference facets are never touched.
    const std::vector<Facet> after = facetsOf(s->originalFacets);
    ASSERT_EQ(after.size(), reference.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(std::memcmp(&after[i], &reference[i], sizeof(Facet)), 0);
    m.rotateTo(0, 0, 0);
    EXPECT_NEAR(extent(*s, 0), 20.0f, 1e-4);
    EXPECT_NEAR(extent(*s, 2), 4.0f, 1e-4);
}

// Each turn works on the nominal part: with the coefficients applied, turning about Z gives
// the nominal part turned and then scaled; before they are applied, the unscaled reference
// is divided by them all the same.
TEST(ctrlMovement, TurnsThePartAtItsNominalProportions) {
    auto scaled = loadedBox({0, 0, 0}, {20, 10, 4});
    ASSERT_TRUE(applyShrinkage(*scaled, true));
    placeAtOrigin(*scaled, 0, 0, 0);
    ctrlMovement(*scaled).rotateTo(0, 0, 90);
    EXPECT_NEAR(extent(*scaled, 0), 10 * 1.007f, 1e-3);
    EXPECT_NEAR(extent(*scaled, 1), 20 * 1.007f, 1e-3);

    auto unscaled = loadedBox({0, 0, 0}, {20, 10, 4});
    ctrlMovement(*unscaled).rotateTo(90, 0, 0);
    // Y (10) turns into Z: divided by 1.007 and multiplied by 1.0.
    EXPECT_NEAR(extent(*unscaled, 2), 10 / 1.007f, 1e-3);
    EXPECT_NEAR(extent(*unscaled, 1), 4 * 1.007f, 1e-3);
}

TEST(ctrlMovement, AnEmptySolidStaysEmpty) {
    Solid s;
    s.box = emptyBoundingBox();
    ctrlMovement(s).rotateTo(10, 20, 30);
    EXPECT_EQ(s.box.minX, emptyBoundingBox().minX);
}

} // namespace
} // namespace vek
