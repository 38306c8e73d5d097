/*
 * Builds small solids from boxes, some wound inward, and checks how findShells splits their facets
 * into connected shells and tells bodies from cavities. The table rows each pair a mesh builder
 * with the expected roles, and one parameterised test runs them all. The separate tests below it
 * pin down shell numbering, signed volumes, the empty solid and the winding number at chosen
 * points.
 */
#include "model/Shells.hpp"

#include "model/SlicerTestMeshes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vek {
namespace {

using test::addBox;
using test::Point3;

// The order of the addBox calls in `build` fixes the order of `roles`, since shells are numbered
// by their first facet.
struct ShellCase {
    std::string name;
    std::function<void(Solid&)> build;
    std::vector<ShellRole> roles; // per shell, in order of first facet
};

class ShellRoles : public ::testing::TestWithParam<ShellCase> {};

TEST_P(ShellRoles, EachShellIsABodyOrACavity) {
    Solid solid;
    GetParam().build(solid);
    const Shells shells = findShells(solid.facets);
    EXPECT_EQ(shells.role, GetParam().roles);
    ASSERT_EQ(shells.shellOfFacet.size(), solid.facets.size());
}

// The last facet's corners in the other winding.
void flipLastFacet(Solid& solid) {
    // Swapping two corners reverses the winding but moves no corner, so the facet still belongs to
    // the same shell and only its orientation disagrees with its neighbours.
    Facet& f = solid.facets.back();
    std::swap(f.v[1], f.v[2]);
}

const std::vector<ShellCase> kShellCases = {
    {"two bodies apart",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         addBox(s, {20, 0, 0}, {30, 10, 10});
     },
     {ShellRole::Body, ShellRole::Body}},
    {"overlapping bodies",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         // The boxes share space from 5 to 10 on each axis but no corner, so they stay two shells.
         addBox(s, {5, 5, 5}, {15, 15, 15});
     },
     {ShellRole::Body, ShellRole::Body}},
    {"inward shell within a body is a cavity",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         addBox(s, {3, 3, 3}, {7, 7, 7}, true);
     },
     {ShellRole::Body, ShellRole::Cavity}},
    {"inward shell in no body is a body turned inside out",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         // Wound like the cavity above, but the gap from x = 10 to x = 20 leaves it outside the
         // first box, so its negative volume alone must not make it a cavity.
         addBox(s, {20, 0, 0}, {30, 10, 10}, true);
     },
     {ShellRole::Body, ShellRole::Body}},
    {"body in a cavity in a body",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {20, 20, 20});
         addBox(s, {4, 4, 4}, {16, 16, 16}, true);
         addBox(s, {8, 8, 8}, {12, 12, 12});
     },
     {ShellRole::Body, ShellRole::Cavity, ShellRole::Body}},
    // The cavity's corners lie in the first body and in the second one.
    {"cavity shared by two overlapping bodies",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         addBox(s, {5, 0, 0}, {15, 10, 10});
         // Its x range, 6 to 9, lies in the overlap from 5 to 10, where the winding number is 1 +
         // 1 - 1 = 1 once the cavity is counted.
         addBox(s, {6, 3, 3}, {9, 7, 7}, true);
     },
     {ShellRole::Body, ShellRole::Body, ShellRole::Cavity}},
    {"a flipped facet does not turn a body",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         flipLastFacet(s);
     },
     {ShellRole::Body}},
    {"a flipped facet does not turn a cavity",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {10, 10, 10});
         addBox(s, {3, 3, 3}, {7, 7, 7}, true);
         flipLastFacet(s);
     },
     {ShellRole::Body, ShellRole::Cavity}},
    // Shells meet where corners have exactly the same coordinates, so boxes sharing an
    // edge are one shell.
    {"boxes sharing an edge are one shell",
     [](Solid& s) {
         addBox(s, {0, 0, 0}, {1, 1, 1});
         // The common edge runs from (1, 1, 0) to (1, 1, 1), which gives the boxes two corners in
         // common.
         addBox(s, {1, 1, 0}, {2, 2, 1});
     },
     {ShellRole::Body}},
};

INSTANTIATE_TEST_SUITE_P(Meshes, ShellRoles, ::testing::ValuesIn(kShellCases),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so a case name may hold no punctuation other than spaces.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(Shells, FacetsAreNumberedByShellInOrderOfTheirFirstFacet) {
    Solid solid;
    // The box further along x comes first, so numbering by position instead of facet order would
    // fail here.
    addBox(solid, {20, 0, 0}, {30, 10, 10});
    addBox(solid, {0, 0, 0}, {10, 10, 10}, true);
    const Shells shells = findShells(solid.facets);
    ASSERT_EQ(shells.count(), 2);
    const std::vector<std::int32_t> expected = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(shells.shellOfFacet, expected);
    EXPECT_NEAR(shells.volume[0], 1000, 1e-9);
    // The volume is signed: inward winding gives minus the box's 10 x 10 x 10.
    EXPECT_NEAR(shells.volume[1], -1000, 1e-9);
}

// Far from the origin the volume still comes out whole.
TEST(Shells, VolumeFarFromTheOrigin) {
    Solid solid;
    // Volume terms taken about the origin would be over a thousand times the true 2 x 2 x 2 = 8
    // for some facets and would have to cancel.
    addBox(solid, {19650, 0.5f, 22490}, {19652, 2.5f, 22492});
    EXPECT_NEAR(findShells(solid.facets).volume[0], 8, 1e-6);
}

TEST(Shells, NegativeZeroIsTheSameCorner) {
    Solid solid;
    addBox(solid, {0, 0, 0}, {1, 1, 1});
    // -0.0f compares equal to 0.0f although its bits differ.
    solid.facets.back().v[0].x = -0.0f;
    EXPECT_EQ(findShells(solid.facets).count(), 1);
}

TEST(Shells, WindingNumberInsideOutsideAndOnTheSurface) {
    Solid solid;
    addBox(solid, {0, 0, 0}, {10, 10, 10});
    std::vector<const Facet*> facets;
    for (const Facet& f : solid.facets)
        facets.push_back(&f);
    EXPECT_NEAR(windingNumber(facets, 5, 5, 5), 1.0, 1e-9);
    EXPECT_NEAR(windingNumber(facets, 15, 5, 5), 0.0, 1e-9);
    // From the middle of the top face the other five faces fill half of all directions, hence 0.5.
    EXPECT_NEAR(windingNumber(facets, 5, 5, 10), 0.5, 1e-9);
}

TEST(Shells, NoFacetsNoShells) {
    Solid solid;
    const Shells shells = findShells(solid.facets);
    EXPECT_EQ(shells.count(), 0);
    EXPECT_TRUE(shells.shellOfFacet.empty());
}

} // namespace
} // namespace vek
