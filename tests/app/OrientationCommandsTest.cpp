/*
 * Checks the rotation and shrinkage commands of the process controller on a small box. A fixture
 * writes the box and opens it, and the tests then drive the controller in two ways: with a ready
 * step or set of coefficients, or through a dialog that the fake user interface answers. Results
 * are read from the solid's angles, bounding box, layers and process state. Refusals matter as
 * much as successes, so many tests compare the state before and after a refused command.
 */
#include "FakeUserInterface.hpp"
#include "app/CommandRules.hpp"
#include "app/ProcessController.hpp"
#include "base/Messages.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::FakeUserInterface;

// Opens the box before each test, leaving it loaded but not sliced. The members depend on their
// order: box needs dir, and c needs ui, so each pair must be declared that way round.
class OrientationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The box lies away from the origin on purpose and has three different sides, so an extent
        // tells which side of the part lies along an axis.
        test::writeBoxStl(box, 3, 4, 5, 23, 13, 9); // 20 x 9 x 4 mm
        ASSERT_TRUE(c.openStlFile(box.string()).isDone());
    }

    // Passes the step straight to the controller; rotate() without arguments is the form that
    // opens the dialog.
    Outcome turn(float x, float y, float z) {
        return c.rotate(RotationStep{RotationAction::Rotate, x, y, z});
    }
    Outcome undo() { return c.rotate(RotationStep{RotationAction::Undo, 0, 0, 0}); }
    Outcome original() { return c.rotate(RotationStep{RotationAction::OriginalPosition, 0, 0, 0}); }

    // The solid's total angles in degrees, not the last increment: two turns of 90 read 180.
    std::vector<float> rotation() const {
        const Solid& s = *c.solid();
        return {s.rotation[0], s.rotation[1], s.rotation[2]};
    }
    float extent(int axis) const {
        const BoundingBox& b = c.solid()->box;
        return axis == 0 ? b.maxX - b.minX : axis == 1 ? b.maxY - b.minY : b.maxZ - b.minZ;
    }

    test::TempDir dir;
    std::filesystem::path box = dir.file("box.stl");
    FakeUserInterface ui;
    ProcessController c{ui};
};

// Before the first slicing the part is not scaled yet, but each turn still divides the
// coefficients out and applies them again: the 9 mm along Y stands up as 9 / 1.007 mm.
TEST_F(OrientationTest, TwiceNinetyAboutXThenUndoThenNoSecondUndo) {
    ASSERT_TRUE(turn(90, 0, 0).isDone());
    EXPECT_NEAR(extent(2), 9.0f / 1.007f, 1e-3);
    ASSERT_TRUE(turn(90, 0, 0).isDone());
    EXPECT_EQ(rotation(), (std::vector<float>{180, 0, 0}));
    // After the first turn the 4 mm side lies along Y as 4 × 1.007. The second turn divides that
    // out before bringing the side back to Z, whose coefficient is 1, so 4.0 returns; without the
    // division it would be 4.028.
    EXPECT_NEAR(extent(2), 4.0f, 1e-3);
    ASSERT_TRUE(undo().isDone());
    EXPECT_EQ(rotation(), (std::vector<float>{90, 0, 0}));
    EXPECT_NEAR(extent(2), 9.0f / 1.007f, 1e-3);
    // Only one step is kept, so the second undo is refused and the angle stays at 90.
    const Outcome second = undo();
    EXPECT_TRUE(second.isRefused());
    EXPECT_EQ(second.message(), messages::undoRotationImpossible().text);
    EXPECT_EQ(rotation(), (std::vector<float>{90, 0, 0}));
    // The fake adds one when the wait cursor goes on and takes one away when it goes off; zero
    // means the calls were paired, in the refused undo too.
    EXPECT_EQ(ui.waitDepth, 0);
}

// Two turns come first, so an undo step would be there if returning to the original position did
// not drop it.
TEST_F(OrientationTest, OriginalPositionForgetsTheUndoStep) {
    ASSERT_TRUE(turn(30, 0, 0).isDone());
    ASSERT_TRUE(turn(0, 45, 10).isDone());
    ASSERT_TRUE(original().isDone());
    EXPECT_EQ(rotation(), (std::vector<float>{0, 0, 0}));
    EXPECT_NEAR(extent(0), 20.0f, 1e-3);
    EXPECT_NEAR(extent(1), 9.0f, 1e-3);
    EXPECT_NEAR(extent(2), 4.0f, 1e-3);
    EXPECT_TRUE(undo().isRefused());
}

// Rotating a sliced (or filled) solid discards its layers and leaves it loaded; slicing
// again works on the turned part, its minimum corner at the origin.
TEST_F(OrientationTest, RotatingSlicedAndUnslicedSolids) {
    ASSERT_TRUE(c.complete().isDone());
    ASSERT_NE(c.currentLayer(), nullptr);
    // Turning 90° about Y puts the 20 mm side along Z.
    ASSERT_TRUE(turn(0, 90, 0).isDone());
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    EXPECT_TRUE(c.solid()->layers.empty());
    EXPECT_TRUE(c.solid()->supportLayers.empty());
    EXPECT_EQ(c.currentLayer(), nullptr);
    EXPECT_TRUE(isEnabled(c, Command::Slice));
    ASSERT_TRUE(c.slice().isDone());
    EXPECT_NEAR(c.solid()->box.minZ, 0.0f, 1e-4);
    // Standing on its end: 20 mm (scaled by Z's 1.0) high.
    EXPECT_NEAR(extent(2), 20.0f, 1e-2);
    // The count fits layers 0.254 mm apart: 78 × 0.254 = 19.812 is below 20, and 79 × 0.254 =
    // 20.066 is above it.
    EXPECT_EQ(c.solid()->layers.count(), 78);
}

TEST_F(OrientationTest, IncrementsBeyondTheDialogLimitsAreRefused) {
    EXPECT_TRUE(turn(361, 0, 0).isRefused());
    // NaN needs a case of its own because it compares false with both limits, so a plain "greater
    // than" test would let it pass.
    EXPECT_TRUE(turn(0, std::nanf(""), 0).isRefused());
    EXPECT_EQ(rotation(), (std::vector<float>{0, 0, 0}));
    // A refused turn must not leave an undo step behind either.
    EXPECT_FALSE(c.solid()->undoRotationAvailable);
}

// pressRotate returns a message when it refuses and nothing when it accepts, so has_value() means
// refused.
TEST_F(OrientationTest, TheDialogChecksItsFieldsAndCancelChangesNothing) {
    RotationDialog d;
    EXPECT_EQ(d.x, "0");
    d.y = "400";
    EXPECT_TRUE(d.pressRotate().has_value());
    d.y = "abc";
    EXPECT_TRUE(d.pressRotate().has_value());
    // The limit itself is allowed: −360 passes where 400 did not.
    d.y = "-360";
    d.z = "12.5";
    EXPECT_FALSE(d.pressRotate().has_value());
    EXPECT_EQ(d.step().action, RotationAction::Rotate);
    EXPECT_EQ(d.step().y, -360.0f);
    EXPECT_EQ(d.step().z, 12.5f);
    d.pressUndo();
    EXPECT_EQ(d.step().action, RotationAction::Undo);

    // With no rotationPress set the fake cancels, yet the dialog still counts as opened.
    EXPECT_EQ(c.rotate().kind(), Outcome::Kind::NothingToDo);
    EXPECT_EQ(ui.rotationDialogs, 1);
    ui.rotationPress = [](RotationDialog& dialog) {
        dialog.z = "90";
        // The fake expects true when the dialog closed with an action, hence the negation.
        return !dialog.pressRotate().has_value();
    };
    ASSERT_TRUE(c.rotate().isDone());
    EXPECT_EQ(rotation(), (std::vector<float>{0, 0, 90}));
}

// Same fixture under another name, so that the shrinkage tests form their own suite.
class ShrinkageTest : public OrientationTest {};

// The coefficients change on a sliced part: the layers are made again from the part at
// its new scale, and every layer keeps the parameters it had.
TEST_F(ShrinkageTest, ChangingTheCoefficientsKeepsEveryLayerParameter) {
    // Overwrites the file from SetUp; opening it again replaces the part already loaded.
    test::writeBoxStl(box, 0, 0, 0, 100, 100, 3);
    ASSERT_TRUE(c.openStlFile(box.string()).isDone());
    ASSERT_TRUE(c.complete().isDone());
    // Give each layer parameters of its own.
    int n = 0;
    // Values grow with the layer's position, so parameters lost or given to the wrong layer show
    // up. The fourth layer (n = 3) gets contour width 0.33, gap 0.003, no zigzag, speed 3 and
    // angle 0.3.
    for (Layer& l : c.solid()->layers) {
        l.params.setContourWidth(0.3f + 0.01f * static_cast<float>(n));
        l.params.setRasterGap(0.001f * static_cast<float>(n));
        l.params.setZigzag(n % 2 == 0);
        l.params.setScanSpeed(n);
        l.params.setSurfaceAngle(0.1f * static_cast<float>(n));
        ++n;
    }
    std::vector<LayerParams> before;
    for (const Layer& l : std::as_const(c).solid()->layers)
        before.push_back(l.params);
    const LayerParams solidBefore = c.solid()->params;

    ASSERT_TRUE(c.changeShrinkage(Shrinkage{1, 1, 1}).isDone());
    EXPECT_EQ(c.status().state, ProcessState::Sliced);
    // 100 and not 100.7: the old 1.007 was divided out before the new coefficient was applied.
    EXPECT_NEAR(extent(0), 100.0f, 1e-3);
    EXPECT_NEAR(extent(1), 100.0f, 1e-3);
    EXPECT_EQ(c.solid()->shrinkX, 1.0f);
    std::vector<LayerParams> after;
    for (const Layer& l : std::as_const(c).solid()->layers)
        after.push_back(l.params);
    EXPECT_EQ(after, before);
    EXPECT_EQ(c.solid()->params, solidBefore);
    // The old layers are gone, so the view has to start again at the first new one.
    EXPECT_EQ(c.currentLayer(), c.solid()->layers.front());
    for (const Layer& l : std::as_const(c).solid()->layers)
        EXPECT_TRUE(l.contourPasses.empty());
}

TEST_F(ShrinkageTest, RefusedBeforeSlicingAndForBadCoefficients) {
    const Outcome early = c.changeShrinkage(Shrinkage{1, 1, 1});
    EXPECT_TRUE(early.isRefused());
    EXPECT_EQ(early.message(), messages::shrinkageNotNow().text);
    // The command says so before any dialog opens.
    EXPECT_TRUE(c.changeShrinkage().isRefused());
    EXPECT_EQ(ui.shrinkageDialogs, 0);

    ASSERT_TRUE(c.slice().isDone());
    const float z = c.solid()->layers.front()->z;
    // Infinity is greater than zero and NaN compares false with everything, so a test for positive
    // values has to handle both apart from zero and negatives. After each refusal the coefficient,
    // the state and the first layer's height must be the old ones.
    for (Shrinkage bad : {Shrinkage{0, 1, 1}, Shrinkage{1, -2, 1}, Shrinkage{1, 1, INFINITY},
                          Shrinkage{std::nanf(""), 1, 1}}) {
        EXPECT_TRUE(c.changeShrinkage(bad).isRefused());
        EXPECT_EQ(c.solid()->shrinkX, 1.007f);
        EXPECT_EQ(c.status().state, ProcessState::Sliced);
        EXPECT_EQ(c.solid()->layers.front()->z, z);
    }
}

TEST_F(ShrinkageTest, TheDialogShowsTheCoefficientsAndCancelChangesNothing) {
    ASSERT_TRUE(c.complete().isDone());
    ShrinkageDialog d({1.007f, 1.007f, 1.0f});
    EXPECT_EQ(d.x, "1.007");
    EXPECT_EQ(d.z, "1");
    // A decimal comma is refused, not read as 1.
    d.y = "1,01";
    EXPECT_TRUE(d.pressOk().has_value());
    d.y = "0";
    EXPECT_TRUE(d.pressOk().has_value());

    EXPECT_EQ(c.changeShrinkage().kind(), Outcome::Kind::NothingToDo);
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    // The fake presses OK itself after this edit. Y and Z keep the texts the dialog opened with.
    ui.shrinkageEdit = [](ShrinkageDialog& dialog) { dialog.x = "1.02"; };
    ASSERT_TRUE(c.changeShrinkage().isDone());
    EXPECT_EQ(c.solid()->shrinkX, 1.02f);
    // The part was filled before; new coefficients make new layers, which have no fill yet.
    EXPECT_EQ(c.status().state, ProcessState::Sliced);
}

// The slice command refuses coefficients that cannot scale the part, with its message.
TEST_F(ShrinkageTest, SlicingWithUnusableCoefficientsIsRefused) {
    // Written straight into the solid, past the check in setShrinkage, so that slice() has to find
    // the zero on its own.
    c.solid()->shrinkZ = 0;
    const Outcome sliced = c.slice();
    EXPECT_TRUE(sliced.isRefused());
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    EXPECT_TRUE(c.setShrinkage(Shrinkage{1, 1, -1}).isRefused());
}

} // namespace
} // namespace vek
