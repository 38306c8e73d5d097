/*
 * Checks what the change-parameters command does for the different process kinds, using a block
 * planned into ten layers. DialogUi stands in for the person: a test stores an edit in it, and the
 * controller reaches that edit when it opens the dialog. Two kinds of record are compared
 * afterwards, the solid's default record and the one held by each layer, because the process kinds
 * differ in which of them takes a new value. The process state tells the rest: Filled when the
 * layers can still be used, Loaded when the part has to be sliced again.
 */
#include "FakeUserInterface.hpp"
#include "app/BioextruderDialog.hpp"
#include "app/CommandRules.hpp"
#include "app/FabAtHomeDialog.hpp"
#include "app/FdmDialog.hpp"
#include "app/HpglDialog.hpp"
#include "app/ProcessController.hpp"
#include "app/WinMarkDialog.hpp"
#include "base/Constants.hpp"
#include "base/Messages.hpp"
#include "support/QuietUserInterface.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vek {
namespace {

// The dialogs take angles in degrees, while the records hold radians.
float degrees(float d) {
    return d * PI / 180.0f;
}

// Records the messages and runs each parameter dialog as the test tells it.
class DialogUi final : public test::QuietUserInterface {
  public:
    // Keeps the text, then lets the base class answer, so recording does not change how the
    // controller goes on.
    MessageAnswer showMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon) override {
        messages.push_back(text);
        return QuietUserInterface::showMessage(text, caption, buttons, icon);
    }
    bool runWinMarkDialog(WinMarkDialog& d) override { return run(winMark, d); }
    bool runHpglDialog(HpglDialog& d) override { return run(hpgl, d); }
    bool runBioextruderDialog(BioextruderDialog& d) override { return run(bioextruder, d); }
    // Here the callback itself decides between OK (true) and Cancel (false), which lets a test
    // edit fields and still cancel. No callback means Cancel.
    bool runFabAtHomeDialog(FabAtHomeDialog& d) override {
        ++dialogs;
        return fabAtHome ? fabAtHome(d) : false;
    }
    // Returns nothing, because this dialog makes its changes through apply() while it is open, not
    // when it closes.
    void runFdmDialog(FdmDialog& d) override {
        ++dialogs;
        if (fdm) fdm(d);
    }

    // The person edits the record dialog, then presses OK when it validates.
    std::function<void(RecordDialog&)> winMark, hpgl, bioextruder;
    // Unlike the record dialogs above, this callback also says how the dialog was closed.
    std::function<bool(FabAtHomeDialog&)> fabAtHome;
    std::function<void(FdmDialog&)> fdm;
    std::vector<std::string> messages;
    int dialogs = 0;

  private:
    // Shared by the three record dialogs. An unset edit is a Cancel, but the opening is counted
    // first, so a test can tell a cancelled dialog from one that never opened. validate() returns
    // a problem or nothing, so fields that do not validate end like a Cancel.
    bool run(const std::function<void(RecordDialog&)>& edit, RecordDialog& d) {
        ++dialogs;
        if (!edit) return false;
        edit(d);
        return !d.validate();
    }
};

// A 10 × 10 mm block of ten 0.254 mm layers.
class ParameterChange : public ::testing::Test {
  protected:
    // 2.6 mm gives exactly ten layers: 10 × 0.254 = 2.54 lies below the top and 11 × 0.254 = 2.794
    // above it.
    void SetUp() override { test::writeBoxStl(block, 0, 0, 0, 10, 10, 2.6f); }

    void open(ProcessKind kind) {
        c.selectKind(kind);
        ASSERT_TRUE(c.openStlFile(block.string()).isDone());
    }
    // Takes the block all the way to Filled. An ASSERT that fails in here ends only this helper,
    // and the calling test goes on.
    void plan(ProcessKind kind) {
        open(kind);
        ASSERT_TRUE(c.complete().isDone());
        ASSERT_EQ(c.solid()->layers.count(), 10);
        ASSERT_EQ(c.status().state, ProcessState::Filled);
    }
    // Finds a layer by its number, which starts at 1, and throws when there is none, so that a
    // wrong number ends the test instead of giving a null layer. Look the layer up again after
    // anything that slices, since slicing makes new layers.
    Layer& layer(int number) {
        for (Layer& l : c.solid()->layers)
            if (l.layerNumber == number) return l;
        throw std::logic_error("no layer");
    }
    // Copies the records, so a list taken before a change can be compared with one taken after it.
    // Index 0 is layer 1.
    std::vector<LayerParams> layerParams() {
        std::vector<LayerParams> all;
        for (const Layer& l : c.solid()->layers)
            all.push_back(l.params);
        return all;
    }
    bool holdsAnyFill(int number) { return holdsFill(layer(number)); }
    // Runs "Aplicar" of the FDM dialog once with `edit` made first.
    Outcome applyFdm(const std::function<void(FdmDialog&)>& edit) {
        // Holds what apply() returned inside the dialog. It stays empty if the dialog never opens,
        // and the caller then gets "nothing to do".
        std::optional<Outcome> applied;
        ui.fdm = [&](FdmDialog& d) {
            edit(d);
            applied = d.apply();
        };
        // The command counts as done even when apply() refused, so the refusal has to come back
        // through the captured outcome.
        EXPECT_TRUE(c.changeParameters().isDone());
        return applied.value_or(Outcome::nothingToDo());
    }

    test::TempDir dir;
    std::filesystem::path block = dir.file("block.stl");
    DialogUi ui;
    ProcessController c{ui};
};

// Tried with no part and then with a loaded but unsliced one; in both cases no dialog may open.
TEST_F(ParameterChange, NeedsASlicedProcess) {
    EXPECT_EQ(c.changeParameters().kind(), Outcome::Kind::NothingToDo);
    open(ProcessKind::Fdm);
    EXPECT_FALSE(isEnabled(c, Command::ChangeParameters));
    EXPECT_EQ(c.changeParameters().kind(), Outcome::Kind::NothingToDo);
    EXPECT_EQ(ui.dialogs, 0);
}

TEST_F(ParameterChange, WinMarkAlternateGivesEveryLayerTheTurnedBaseAngle) {
    plan(ProcessKind::SlsWinMark);
    // The last layer is in view on purpose: the change must still reach all ten.
    c.showLastLayer();
    ui.winMark = [](RecordDialog& d) {
        d.values().setText(WinMarkDialog::ANGLE_ID, "30");
        d.values().setChecked(WinMarkDialog::ALTERNATE_ID, true);
    };
    ASSERT_TRUE(c.changeParameters().isDone());
    // Alternating adds half a round to the typed angle: 30 + 180 = 210.
    EXPECT_NEAR(c.solid()->params.baseAngle(), degrees(210), 1e-5f);
    for (const Layer& l : c.solid()->layers) {
        EXPECT_NEAR(l.params.baseAngle(), degrees(210), 1e-5f) << l.layerNumber;
        EXPECT_TRUE(l.params.alternateDirection());
        // A field the edit left alone keeps its value.
        EXPECT_EQ(l.params.contourWidth(), 0.3f);
    }
    // Layer 2 turns half a round more.
    EXPECT_NEAR(layer(2).params.layerAngle(), degrees(30), 1e-5f);
}

TEST_F(ParameterChange, WinMarkAllLayersClearsEveryFillAndFillsTheFirstAgain) {
    plan(ProcessKind::SlsWinMark);
    // Planning reaches layers one at a time, so all of them are filled here first; otherwise the
    // empty layers checked below would prove nothing.
    c.planAllLayers().isDone();
    for (int n = 1; n <= 10; ++n)
        ASSERT_TRUE(holdsAnyFill(n));
    // Starting from the last layer makes the return to layer 1 visible.
    c.showLastLayer();
    ui.winMark = [](RecordDialog& d) { d.values().setText(WinMarkDialog::RASTER_ID, "0.4"); };
    ASSERT_TRUE(c.changeParameters().isDone());
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    EXPECT_EQ(c.currentLayer(), &layer(1));
    EXPECT_TRUE(holdsAnyFill(1));
    for (int n = 2; n <= 10; ++n)
        EXPECT_FALSE(holdsAnyFill(n)) << n;
    // A cleared layer is planned again when it is reached, with its new width.
    c.showLayerAbove();
    EXPECT_TRUE(holdsAnyFill(2));
    EXPECT_EQ(layer(2).params.rasterWidth(), 0.4f);
}

TEST_F(ParameterChange, WinMarkViewedLayerChangesOnlyThatLayerAndRefillsIt) {
    plan(ProcessKind::SlsWinMark);
    // Moves the view from layer 1 to layer 2, the only layer the edit may touch.
    c.showLayerAbove();
    const std::vector<LayerParams> before = layerParams();
    ui.winMark = [](RecordDialog& d) {
        d.selectApplyTo(ApplyTo::ViewedLayer);
        d.values().setText(WinMarkDialog::CONTOUR_ID, "0.6");
    };
    ASSERT_TRUE(c.changeParameters().isDone());
    const std::vector<LayerParams> after = layerParams();
    // Index 1 is layer 2, the one that was meant to change.
    for (int i = 0; i < 10; ++i)
        if (i != 1) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    EXPECT_EQ(layer(2).params.contourWidth(), 0.6f);
    // The viewed layer is filled again at once, because it is the one on screen.
    EXPECT_TRUE(holdsAnyFill(2));
    EXPECT_EQ(c.status().state, ProcessState::Filled);
}

// A new thickness makes the present layers useless. The state falls back to Loaded, and the layers
// keep their old records until the part is sliced again.
TEST_F(ParameterChange, WinMarkNewThicknessOnlyReachesTheDefaultRecord) {
    plan(ProcessKind::SlsWinMark);
    const std::vector<LayerParams> before = layerParams();
    ui.winMark = [](RecordDialog& d) {
        d.values().setText(WinMarkDialog::THICKNESS_ID, "0.5");
        d.values().setText(WinMarkDialog::RASTER_ID, "0.4");
    };
    ASSERT_TRUE(c.changeParameters().isDone());
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    EXPECT_EQ(layerParams(), before);
    EXPECT_EQ(c.solid()->params.layerThickness(), 0.5f);
    // The raster width typed along with the thickness is not taken: the default record still has
    // 0.3, not 0.4.
    EXPECT_EQ(c.solid()->params.rasterWidth(), 0.3f);
    EXPECT_TRUE(isEnabled(c, Command::Slice));
}

// No edit is set, so the dialog opens, is counted and is cancelled.
TEST_F(ParameterChange, CancelChangesNothing) {
    plan(ProcessKind::Bioextruder);
    const std::vector<LayerParams> before = layerParams();
    EXPECT_EQ(c.changeParameters().kind(), Outcome::Kind::NothingToDo);
    EXPECT_EQ(ui.dialogs, 1);
    EXPECT_EQ(layerParams(), before);
    EXPECT_EQ(c.status().state, ProcessState::Filled);
}

// Unlike the WinMark case, the other values typed with the new thickness, here dwell time and gap,
// also go into the default record, and the next slicing hands them to the layers.
TEST_F(ParameterChange, BioextruderNewThicknessLeavesTheLayersAndFallsToLoaded) {
    plan(ProcessKind::Bioextruder);
    const std::vector<LayerParams> before = layerParams();
    ui.bioextruder = [](RecordDialog& d) {
        d.values().setText(BioextruderDialog::THICKNESS_ID, "0.3");
        d.values().setText(BioextruderDialog::DWELL_TIME_ID, "250");
        d.values().setText(BioextruderDialog::GAP_ID, "0.1");
    };
    ASSERT_TRUE(c.changeParameters().isDone());
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    EXPECT_EQ(layerParams(), before);
    const LayerParams& p = c.solid()->params;
    EXPECT_EQ(p.layerThickness(), 0.3f);
    EXPECT_EQ(p.dwellTime(), 250);
    EXPECT_EQ(p.rasterGap(), 0.1f);
    EXPECT_TRUE(isEnabled(c, Command::Slice));
    // Slicing again uses the new record.
    ASSERT_TRUE(c.slice().isDone());
    EXPECT_EQ(layer(1).params.dwellTime(), 250);
    EXPECT_EQ(layer(1).params.layerThickness(), 0.3f);
}

TEST_F(ParameterChange, BioextruderAllLayersCopiesTheSpeedsToEveryLayer) {
    plan(ProcessKind::Bioextruder);
    ui.bioextruder = [](RecordDialog& d) {
        // The new speed and the contour choice part ways below: the layers take both, while the
        // default record takes only the contour choice.
        d.values().setText(BioextruderDialog::SCAN_SPEED_ID, "7");
        d.values().setChecked(BioextruderDialog::MAKE_CONTOURS_ID, false);
    };
    ASSERT_TRUE(c.changeParameters().isDone());
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    for (const Layer& l : c.solid()->layers) {
        EXPECT_EQ(l.params.scanSpeed(), 7);
        EXPECT_FALSE(l.params.makeContour());
    }
    EXPECT_FALSE(c.solid()->params.makeContour());
    // The default record gets no speeds when all layers are changed.
    EXPECT_EQ(c.solid()->params.scanSpeed(), 5);
}

TEST_F(ParameterChange, HpglStartsFromTheViewedLayerAndTakesAThicknessForAllLayers) {
    c.selectKind(ProcessKind::SlsHpgl);
    plan(ProcessKind::SlsHpgl);
    // Makes the viewed layer differ from the default record, so the text shown tells which of the
    // two the dialog was filled from.
    layer(1).params.setRasterWidth(0.25f);
    std::string shown;
    ui.hpgl = [&](RecordDialog& d) {
        shown = d.values().text(HpglDialog::RASTER_ID);
        d.values().setText(HpglDialog::THICKNESS_ID, "0.5");
    };
    ASSERT_TRUE(c.changeParameters().isDone());
    EXPECT_EQ(shown, "0.25");
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    EXPECT_EQ(c.solid()->params.layerThickness(), 0.5f);
    // Here the thickness is written into the existing layers as well, although the part still has
    // to be sliced again.
    for (const Layer& l : c.solid()->layers)
        EXPECT_EQ(l.params.layerThickness(), 0.5f);
}

// Three runs in a row on one process: OK with a new width, Cancel, and OK with a new height. Each
// run starts from what the one before left, so their order matters.
TEST_F(ParameterChange, FabAtHomeStoresPathSizesAndCopiesTheRecordOnCancelToo) {
    plan(ProcessKind::FabAtHome);
    c.showLayerAbove();
    ui.fabAtHome = [](FabAtHomeDialog& d) {
        d.values().setText(FabAtHomeDialog::PATH_WIDTH_ID, "0.7");
        return true;
    };
    ASSERT_TRUE(c.changeParameters().isDone());
    EXPECT_EQ(layer(2).params.rasterWidth(), 0.7f);
    // One path width sets both the raster and the contour width.
    EXPECT_EQ(layer(2).params.contourWidth(), 0.7f);
    EXPECT_EQ(c.solid()->params.rasterWidth(), 0.7f);
    EXPECT_EQ(layer(3).params.rasterWidth(), 0.508f);
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    // The command was run from layer 2 and leaves the view on layer 1, which is therefore the
    // viewed record in the next two runs.
    EXPECT_EQ(c.currentLayer(), &layer(1));
    // Cancel: the viewed record still becomes the default record.
    layer(1).params.setRasterGap(0.2f);
    ui.fabAtHome = [](FabAtHomeDialog&) { return false; };
    // Done, and not "nothing to do" as after a Cancel in the Bioextruder dialog.
    ASSERT_TRUE(c.changeParameters().isDone());
    EXPECT_EQ(c.solid()->params.rasterGap(), 0.2f);
    // A new height is taken when the part is sliced again.
    ui.fabAtHome = [](FabAtHomeDialog& d) {
        d.values().setText(FabAtHomeDialog::PATH_HEIGHT_ID, "0.4");
        return true;
    };
    ASSERT_TRUE(c.changeParameters().isDone());
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    // The path height is stored as the layer thickness.
    EXPECT_EQ(c.solid()->params.layerThickness(), 0.4f);
}

TEST_F(ParameterChange, ASupportLayerInViewGoesBackToTheFirstPartLayerFirst) {
    plan(ProcessKind::Fdm);
    // Going below the first part layer leads into the support layers.
    c.showLayerBelow();
    ASSERT_TRUE(c.viewingSupportLayers());
    // No layer has this number, so the test also fails if the dialog never opens.
    int shownNumber = -1;
    ui.fdm = [&](FdmDialog& d) { shownNumber = d.viewedLayerNumber(); };
    ASSERT_TRUE(c.changeParameters().isDone());
    EXPECT_EQ(shownNumber, 1);
    EXPECT_FALSE(c.viewingSupportLayers());
}

TEST_F(ParameterChange, FdmRangeThatEndsBeforeItStartsIsInvalid) {
    plan(ProcessKind::Fdm);
    const std::vector<LayerParams> before = layerParams();
    // A raster width and an optimisation mode are set along with the bad range, to show that a
    // refused apply stores none of the three.
    const Outcome o = applyFdm([](FdmDialog& d) {
        d.selectApplyTo(ApplyTo::LayerRange);
        d.values().setText(FdmDialog::FROM_ID, "5");
        d.values().setText(FdmDialog::TO_ID, "3");
        d.values().setText(FdmDialog::RASTER_ID, "0.3");
        d.setOptimisationMode(OptimisationMode::Full);
    });
    EXPECT_TRUE(o.isRefused());
    EXPECT_EQ(o.message(), messages::invalidInterval().text);
    EXPECT_EQ(layerParams(), before);
    EXPECT_EQ(c.solid()->optimisationMode, 0);
    EXPECT_TRUE(holdsAnyFill(1));
    // Past the last layer is invalid as well.
    const Outcome past = applyFdm([](FdmDialog& d) {
        d.selectApplyTo(ApplyTo::LayerRange);
        d.values().setText(FdmDialog::FROM_ID, "9");
        // Eleven is one past the last of the ten layers.
        d.values().setText(FdmDialog::TO_ID, "11");
    });
    EXPECT_EQ(past.message(), messages::invalidInterval().text);
}

// Both ends of the range are included, so 2 to 2 means one layer.
TEST_F(ParameterChange, FdmRangeOfOneLayerChangesOnlyThatLayer) {
    plan(ProcessKind::Fdm);
    // All layers are filled first, so the test can see that only layer 2 loses its fill.
    c.planAllLayers().isDone();
    const std::vector<LayerParams> before = layerParams();
    // Noted to show that a change away from layer 1 leaves the support as it was.
    const int supportLayers = c.solid()->supportLayers.count();
    std::string table;
    const Outcome o = applyFdm([&](FdmDialog& d) {
        d.selectApplyTo(ApplyTo::LayerRange);
        d.values().setText(FdmDialog::FROM_ID, "2");
        d.values().setText(FdmDialog::TO_ID, "2");
        d.values().setText(FdmDialog::RASTER_ID, "0.6");
        d.values().setText(FdmDialog::ANGLE_ID, "30");
        d.values().setChecked(FdmDialog::ROTATE_ID, false);
        table = d.tableText();
    });
    ASSERT_TRUE(o.isDone()) << o.message();
    const std::vector<LayerParams> after = layerParams();
    for (int i = 0; i < 10; ++i)
        if (i != 1) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    const LayerParams& p = layer(2).params;
    EXPECT_EQ(p.rasterWidth(), 0.6f);
    EXPECT_NEAR(p.baseAngle(), degrees(30), 1e-6f);
    // With rotation off the increment is zero, so the layer's angle is the typed angle itself,
    // whatever its number.
    EXPECT_EQ(p.angleIncrement(), 0.0f);
    EXPECT_NEAR(p.layerAngle(), degrees(30), 1e-6f);
    // Layer 2 is not in view, so its fill is cleared and not made again here.
    EXPECT_FALSE(holdsAnyFill(2));
    EXPECT_TRUE(holdsAnyFill(3));
    // Neither the raft nor the first layer was touched.
    EXPECT_EQ(c.solid()->supportLayers.count(), supportLayers);
    EXPECT_TRUE(holdsAnyFill(1));
}

TEST_F(ParameterChange, FdmAplicarRefreshesTheTable) {
    plan(ProcessKind::Fdm);
    std::string table;
    ui.fdm = [&](FdmDialog& d) {
        d.selectApplyTo(ApplyTo::LayerRange);
        // The last layer is chosen because its angle collects the most increments, nine of them.
        d.values().setText(FdmDialog::FROM_ID, "10");
        d.values().setText(FdmDialog::TO_ID, "10");
        d.values().setText(FdmDialog::CONTOUR_ID, "0.25");
        d.values().setText(FdmDialog::ANGLE_ID, "400");
        ASSERT_TRUE(d.apply().isDone());
        // Read while the dialog is still open, after apply(), since the refreshed table is what is
        // being tested.
        table = d.tableText();
    };
    ASSERT_TRUE(c.changeParameters().isDone());
    // 400° is applied as 40°, increment 90° on layer 10: 40 + 9 × 90 = 850 = 130°.
    EXPECT_NEAR(layer(10).params.baseAngle(), degrees(40), 1e-5f);
    // The columns after the number are contour width, raster width, thickness and angle in
    // degrees. Only the contour width and the angle were edited.
    EXPECT_NE(table.find("10:\t0.250\t0.508\t0.254\t130.00\r\n"), std::string::npos) << table;
    // rfind with position 0 can only match at the start, so this checks that the table begins with
    // layer 1 and that its values were left alone.
    EXPECT_EQ(table.rfind("1:\t0.508\t0.508\t0.254\t45.00\r\n", 0), 0u);
}

TEST_F(ParameterChange, FdmAllLayersWithANewThicknessSlicesAtOnce) {
    plan(ProcessKind::Fdm);
    int countAfter = 0;
    float lastApplied = 0;
    // No choice of layers is made in this edit, so the dialog's initial one applies. The checks
    // inside the callback see the dialog while it is open, right after the slicing it caused.
    ui.fdm = [&](FdmDialog& d) {
        d.values().setText(FdmDialog::THICKNESS_ID, "0.5");
        d.values().setText(FdmDialog::RASTER_ID, "0.6");
        ASSERT_TRUE(d.apply().isDone());
        countAfter = d.layerCount();
        lastApplied = d.lastAppliedThickness();
        // The same thickness again does not slice again.
        Layer* first = c.solid()->layers.front();
        ASSERT_TRUE(d.apply().isDone());
        EXPECT_EQ(c.solid()->layers.front(), first);
    };
    ASSERT_TRUE(c.changeParameters().isDone());
    // The sixth level would be at 3.0, above the top of the block.
    EXPECT_EQ(c.solid()->layers.count(), 5); // 0.5 … 2.5 below 2.6
    EXPECT_EQ(countAfter, 5);
    EXPECT_EQ(lastApplied, 0.5f);
    EXPECT_EQ(c.solid()->params.layerThickness(), 0.5f);
    for (const Layer& l : c.solid()->layers) {
        EXPECT_EQ(l.params.layerThickness(), 0.5f);
        EXPECT_EQ(l.params.rasterWidth(), 0.6f);
    }
    // Range from layer 1: support and fill ran again.
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    EXPECT_FALSE(c.solid()->supportLayers.empty());
    EXPECT_TRUE(holdsAnyFill(1));
}

// The range leaves out layer 1, yet support runs again: the double support choice belongs to the
// whole solid, not to the layers in the range.
TEST_F(ParameterChange, FdmDoubleSupportChoiceRunsSupportAgain) {
    plan(ProcessKind::Fdm);
    const Outcome o = applyFdm([](FdmDialog& d) {
        d.selectApplyTo(ApplyTo::LayerRange);
        d.values().setText(FdmDialog::FROM_ID, "4");
        d.values().setText(FdmDialog::TO_ID, "6");
        d.values().setChecked(FdmDialog::DOUBLE_SUPPORT_ID, true);
    });
    ASSERT_TRUE(o.isDone());
    EXPECT_TRUE(c.solid()->doubleSupport);
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    EXPECT_TRUE(holdsAnyFill(1));
}

// One plan serves all the cases, so each refusal has to leave the process untouched for the next
// one.
TEST_F(ParameterChange, FdmRefusesValuesThatWouldNeverEndAndChangesNothing) {
    struct Case {
        int id;
        const char* text;
    };
    // Zero and negative sizes never advance. "1e39" is beyond the largest float, about 3.4e38, and
    // "1e-9" is positive but would ask for some 2.6 billion layers. The gap of −0.508 is exactly
    // minus the raster width of 0.508, which leaves no distance between lines.
    const Case cases[] = {
        {FdmDialog::THICKNESS_ID, "0"},    {FdmDialog::THICKNESS_ID, "-0.2"},
        {FdmDialog::THICKNESS_ID, "nan"},  {FdmDialog::THICKNESS_ID, "1e39"},
        {FdmDialog::THICKNESS_ID, "1e-9"}, {FdmDialog::RASTER_ID, "0"},
        {FdmDialog::RASTER_ID, "-1"},      {FdmDialog::GAP_ID, "-0.508"},
        {FdmDialog::ANGLE_ID, "inf"},      {FdmDialog::CONTOUR_ID, ""},
    };
    plan(ProcessKind::Fdm);
    const std::vector<LayerParams> before = layerParams();
    const LayerParams solidBefore = c.solid()->params;
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.text) + " in " + std::to_string(k.id));
        // Cleared for each case, so the count below is that of this refusal alone: exactly one
        // message.
        ui.messages.clear();
        const Outcome o = applyFdm([&](FdmDialog& d) { d.values().setText(k.id, k.text); });
        EXPECT_TRUE(o.isRefused());
        EXPECT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(layerParams(), before);
        EXPECT_EQ(c.solid()->params, solidBefore);
        EXPECT_EQ(c.status().state, ProcessState::Filled);
        EXPECT_EQ(c.solid()->layers.count(), 10);
    }
}

// Runs the same FDM dialog for another process kind. The last layer is in view, so layer 10
// changes, layer 9 does not, and the count of ten shows that nothing was sliced again.
TEST_F(ParameterChange, FdmViewedLayerLeavesTheThicknessAlone) {
    plan(ProcessKind::Kavon);
    c.showLastLayer();
    const Outcome o = applyFdm([](FdmDialog& d) {
        d.selectApplyTo(ApplyTo::ViewedLayer);
        d.values().setChecked(FdmDialog::MAKE_CONTOUR_ID, false);
    });
    ASSERT_TRUE(o.isDone());
    EXPECT_FALSE(layer(10).params.makeContour());
    EXPECT_TRUE(layer(9).params.makeContour());
    EXPECT_EQ(c.solid()->layers.count(), 10);
    EXPECT_EQ(c.status().state, ProcessState::Filled);
}

} // namespace
} // namespace vek
