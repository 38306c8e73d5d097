/*
 * Runs the sample program and checks the STL part it writes, reading it back with loadStl. The
 * part's size, edges, normals and volume are each checked, so a gap, a flipped facet or a wrong
 * dimension shows up. A second test covers the failure statuses.
 */
#include "cli/RunProgram.hpp"
#include "model/StlReader.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace vek {
namespace {

using Key = std::tuple<float, float, float>;

// Coordinates are compared exactly, so facets that meet must store equal values for their shared
// corners; a tiny rounding difference would look like an open edge.
Key key(const Vector3& p) {
    return {p.x, p.y, p.z};
}

TEST(SamplePart, IsAClosedOutwardFacingBracketWithAHole) {
    test::TempDir dir;
    const auto path = dir.file("bracket.stl");
    const test::ProgramRun run = test::runProgram(VEK_SAMPLE_PATH, {path.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    Solid solid;
    const StlLoadResult r = loadStl(path, solid);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.encoding, StlEncoding::Binary);
    EXPECT_EQ(solid.box.maxX, 40.0f);
    EXPECT_EQ(solid.box.maxY, 20.0f);
    EXPECT_EQ(solid.box.maxZ, 30.0f);

    // Every directed edge once, and its reverse once: closed, manifold, consistently wound.
    std::map<std::pair<Key, Key>, int> edges;
    double volume = 0;
    for (const Facet& f : solid.facets) {
        for (int k = 0; k < 3; ++k)
            ++edges[{key(f.v[k]), key(f.v[(k + 1) % 3])}];
        const Vector3 &a = f.v[0], &b = f.v[1], &c = f.v[2];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        // Also guards the divisions by length below.
        ASSERT_GT(length, 0) << "degenerate facet";
        // The stored normal is the unit normal of the winding.
        EXPECT_NEAR(f.normal.x, nx / length, 1e-5);
        EXPECT_NEAR(f.normal.y, ny / length, 1e-5);
        EXPECT_NEAR(f.normal.z, nz / length, 1e-5);
        // Adds the signed volume of the tetrahedron from the origin to this facet. The sum is
        // positive only if the facets face outwards, so an inside-out part fails too.
        volume += (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
                   a.z * (b.x * c.y - b.y * c.x)) /
                  6;
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        const auto reverse = edges.find({edge.second, edge.first});
        ASSERT_NE(reverse, edges.end());
        EXPECT_EQ(reverse->second, 1);
    }
    // L profile (40 × 5 + 5 × 25) × 20 less the 32-sided hole of radius 4 through 5 mm.
    const double hole = 16 * 16 * std::sin(2 * M_PI / 32) * 5;
    // The profile gives (200 + 125) × 20 = 6500. A 32-sided polygon has area 32 / 2 × 4² × sin(2π
    // / 32), about 49.94, so the hole takes about 249.72. A true circle would take 251.33, which
    // the tolerance tells apart.
    EXPECT_NEAR(volume, 6500 - hole, 1e-2);
}

TEST(SamplePart, UsageAndUnwritablePathAreReported) {
    EXPECT_EQ(test::runProgram(VEK_SAMPLE_PATH, {}).exitStatus, 2);
    test::TempDir dir;
    // The parent folders do not exist, so the file cannot be opened.
    const test::ProgramRun run =
        test::runProgram(VEK_SAMPLE_PATH, {dir.file("no/such/folder/part.stl").string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos);
}

} // namespace
} // namespace vek
