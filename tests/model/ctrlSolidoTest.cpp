/*
 * Exercises moving a solid to the origin and applying or removing its shrinkage coefficients, on
 * boxes built in memory. Each box gets equal records in the working and the reference facet list,
 * so a test can tell which list a call changed. Results are read from the bounding box or from the
 * last facet; after a change of shrinkage the tests call placeAtOrigin first, which recomputes the
 * box.
 */
#include "model/ctrlSolido.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace vek {
namespace {

// The twelve facets of an axis-aligned box from `lo` to `hi` (mm); both lists get their own
// records, as after loading.
void addBox(Solid& solid, std::array<float, 3> lo, std::array<float, 3> hi) {
    // Each bit of the index picks the high or the low side of one axis: bit 0 for x, bit 1 for y,
    // bit 2 for z. Corner 5 (binary 101) is high x, low y, high z.
    const auto corner = [&](int i) {
        return Vector3(i & 1 ? hi[0] : lo[0], i & 2 ? hi[1] : lo[1], i & 4 ? hi[2] : lo[2]);
    };
    // Each row goes round its side counter-clockwise as seen from outside, so the winding agrees
    // with the normal in the same row of the next table. Reordering either table alone breaks
    // that.
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    const Vector3 normals[6] = {{0, 0, -1}, {0, 0, 1},  {0, -1, 0},
                                {0, 1, 0},  {-1, 0, 0}, {1, 0, 0}};
    for (int q = 0; q < 6; ++q) {
        // Both triangles share the diagonal from the row's first corner to its third.
        for (const auto& tri : {std::array{0, 1, 2}, std::array{0, 2, 3}}) {
            Facet f;
            for (int k = 0; k < 3; ++k)
                f.v[k] = corner(quads[q][tri[k]]);
            f.normal = normals[q];
            solid.facets.push_back(f);
            solid.originalFacets.push_back(f);
        }
    }
}

std::vector<Facet> copies(const std::vector<Facet>& list) {
    std::vector<Facet> out;
    for (const Facet& f : list)
        out.push_back(f);
    return out;
}

void expectBox(const BoundingBox& b, std::array<float, 6> want) {
    EXPECT_EQ(b.minX, want[0]);
    EXPECT_EQ(b.minY, want[1]);
    EXPECT_EQ(b.minZ, want[2]);
    EXPECT_EQ(b.maxX, want[3]);
    EXPECT_EQ(b.maxY, want[4]);
    EXPECT_EQ(b.maxZ, want[5]);
}

TEST(PlaceAtOrigin, MovesTheMinimumCornerExactlyToTheOrigin) {
    Solid solid;
    addBox(solid, {10, -5, 3}, {12.5f, 1, 4.25f});
    const std::vector<Facet> reference = copies(solid.originalFacets);
    placeAtOrigin(solid, 10, -5, 3);
    // The sizes are 12.5 - 10, 1 - (-5) and 4.25 - 3. These numbers are exact in single precision,
    // so the box can be compared without a tolerance.
    expectBox(solid.box, {0, 0, 0, 2.5f, 6, 1.25f});
    // Normals and the reference facets stay as they were.
    const std::vector<Facet> after = copies(solid.originalFacets);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].v[0].x, reference[i].v[0].x);
    // Walking the two lists side by side works because addBox appends the same facet to both in
    // the same order.
    auto ref = reference.begin();
    for (const Facet& f : solid.facets) {
        EXPECT_EQ(f.normal.x, ref->normal.x);
        EXPECT_EQ(f.normal.y, ref->normal.y);
        EXPECT_EQ(f.normal.z, ref->normal.z);
        ++ref;
    }
}

TEST(PlaceAtOrigin, WithZeroOffsetsOnlyRecomputesTheBox) {
    Solid solid;
    addBox(solid, {0, 0, 0}, {3, 4, 5});
    const std::vector<Facet> before = copies(solid.facets);
    placeAtOrigin(solid, 0, 0, 0);
    expectBox(solid.box, {0, 0, 0, 3, 4, 5});
    const std::vector<Facet> after = copies(solid.facets);
    for (std::size_t i = 0; i < after.size(); ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(after[i].v[k].z, before[i].v[k].z);
}

TEST(PlaceAtOrigin, OffsetsThatMissTheCornerGetOneFurtherPass) {
    Solid solid;
    addBox(solid, {0.1f, 7, -3}, {1.1f, 8, -2});
    // Zero offsets leave the minimum corner at (0.1, 7, -3), so a further shift by that corner is
    // needed. 1.1f - 0.1f may be rounded, hence the tolerance for maxX, while -2 - (-3) is exact.
    placeAtOrigin(solid, 0, 0, 0);
    EXPECT_EQ(solid.box.minX, 0.0f);
    EXPECT_EQ(solid.box.minY, 0.0f);
    EXPECT_EQ(solid.box.minZ, 0.0f);
    EXPECT_NEAR(solid.box.maxX, 1.0f, 1e-6f);
    EXPECT_EQ(solid.box.maxZ, 1.0f);
}

TEST(PlaceAtOrigin, SolidWithoutFacetsKeepsTheStartBoxAndReturns) {
    Solid solid;
    placeAtOrigin(solid, 100000000.0f, 100000000.0f, 100000000.0f);
    // The start box is inside out, minimum at 1e8 and maximum at -1e8, so that ordinary vertices
    // replace both. Without facets it stays so and its corner never reaches zero; the call must
    // still return.
    expectBox(solid.box, {1e8f, 1e8f, 1e8f, -1e8f, -1e8f, -1e8f});
    placeAtOrigin(solid, 0, 0, 0);
    expectBox(solid.box, {1e8f, 1e8f, 1e8f, -1e8f, -1e8f, -1e8f});
}

TEST(ApplyShrinkage, ScalesBothListsAndTheNormalsOnce) {
    Solid solid;
    addBox(solid, {0, 0, 0}, {100, 100, 100});
    ASSERT_TRUE(applyShrinkage(solid, true));
    EXPECT_TRUE(solid.shrinkApplied);
    // Scaling a second time would give 100 * 1.007 * 1.007, about 101.4.
    ASSERT_TRUE(applyShrinkage(solid, true)); // already applied: nothing more
    placeAtOrigin(solid, 0, 0, 0);
    expectBox(solid.box, {0, 0, 0, 100 * 1.007f, 100 * 1.007f, 100});
    for (const std::vector<Facet>* list : {&solid.facets, &solid.originalFacets}) {
        // This facet uses box corners 1, 7 and 5, so v[2] is (100, 0, 100) before scaling. The
        // normal is scaled as well and not brought back to unit length.
        const Facet& right = list->back(); // on the +x side
        EXPECT_EQ(right.normal.x, 1.007f);
        EXPECT_EQ(right.v[2].x, 100 * 1.007f);
        EXPECT_EQ(right.v[2].z, 100.0f);
    }
    ASSERT_TRUE(applyShrinkage(solid, false));
    EXPECT_FALSE(solid.shrinkApplied);
    placeAtOrigin(solid, 0, 0, 0);
    // Multiplying by 1.007 and dividing again need not restore the exact float; z, whose
    // coefficient is 1, does come back exactly.
    EXPECT_NEAR(solid.box.maxX, 100.0f, 1e-4f);
    EXPECT_NEAR(solid.box.maxY, 100.0f, 1e-4f);
    EXPECT_EQ(solid.box.maxZ, 100.0f);
}

TEST(ApplyShrinkage, RemovingWithoutHavingAppliedChangesNothing) {
    Solid solid;
    addBox(solid, {0, 0, 0}, {10, 10, 10});
    // Success here means there was nothing to undo; dividing anyway would leave about 9.93 instead
    // of 10.
    ASSERT_TRUE(applyShrinkage(solid, false));
    EXPECT_EQ(solid.facets.back().v[2].x, 10.0f);
    EXPECT_FALSE(solid.shrinkApplied);
}

TEST(ApplyShrinkage, CoefficientsThatWouldDestroyTheGeometryAreRefused) {
    for (float bad : {0.0f, -1.007f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        Solid solid;
        addBox(solid, {0, 0, 0}, {10, 10, 10});
        // Only y is bad, yet x is checked below: the refusal has to come before any axis is
        // scaled, or the part would be left half changed.
        solid.shrinkY = bad;
        EXPECT_FALSE(applyShrinkage(solid, true)) << bad;
        EXPECT_FALSE(solid.shrinkApplied);
        EXPECT_EQ(solid.facets.back().v[2].x, 10.0f);
    }
}

} // namespace
} // namespace vek
