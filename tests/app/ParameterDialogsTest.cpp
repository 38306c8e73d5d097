/*
 * Exercises the parameter dialogs as plain models: a test loads a record, types text into fields
 * by id, then looks at the texts, the reported problem or the resulting record. `load` turns the
 * parameters into field texts, `validate` gives one problem naming its field or nothing at all,
 * and `result` or `storeInto` turns the texts back into parameters. Greying matters on the way
 * back, since some greyed fields are still read while others keep the loaded value. The FDM dialog
 * also takes a whole solid, which is loaded before the viewed layer's own parameters.
 */
#include "app/BioextruderDialog.hpp"
#include "app/FabAtHomeDialog.hpp"
#include "app/FdmDialog.hpp"
#include "app/HpglDialog.hpp"
#include "app/WinMarkDialog.hpp"
#include "base/Constants.hpp"
#include "base/Messages.hpp"
#include "base/Solid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace vek {
namespace {

// Angles are typed and shown in degrees but stored in radians, so expectations written in degrees
// pass through here: 45 gives about 0.7854.
float degrees(float d) {
    return d * PI / 180.0f;
}

// Built anew on each call, so a test may change its copy freely. The layer number and the arc
// angle stay at their defaults, and later expectations rely on them: number 0, and an arc angle
// shown as 2.50.
LayerParams slsRecord() {
    LayerParams p;
    p.setLayerThickness(0.254f);
    p.setContourWidth(0.3f);
    p.setRasterWidth(0.3f);
    p.setBaseAngle(degrees(45));
    p.setZigzag(true);
    return p;
}

// A comma counts as the decimal point and surrounding blanks are dropped, but the whole text must
// be one number: "12mm" and "1.2.3" are refused, not read as 12 and 1.2. The number must also be
// finite, which rules out "1e400", too large for a double.
TEST(DialogFields, ReadsNumbersAsTypedAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"0.254", 0.254},      {" 12 ", 12.0},          {"1,5", 1.5},
        {"+2", 2.0},           {"-3e1", -30.0},         {"", std::nullopt},
        {"abc", std::nullopt}, {"1.2.3", std::nullopt}, {"nan", std::nullopt},
        {"inf", std::nullopt}, {"1e400", std::nullopt}, {"12mm", std::nullopt},
    };
    // The optionals are compared exactly. A refusal differs from 0, so an empty field cannot pass
    // for a typed zero.
    for (const Case& c : cases)
        EXPECT_EQ(fieldNumber(c.text), c.value) << c.text;
}

TEST(DialogFields, ARefusalNamesTheFieldAndItsRange) {
    // The last member of the range asks for a whole number. 3201 is whole and one above the upper
    // bound, so it is the range that refuses it.
    const DialogField dwell{1020, "Tempo de Paragem [0,3200]", "3201", FieldRange{0, 3200, true}};
    const auto problem = checkField(dwell);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->id, 1020);
    EXPECT_EQ(problem->message.text,
              messages::fieldOutOfRange("Tempo de Paragem [0,3200]", 0, 3200).text);
    EXPECT_NE(problem->message.text.find("3200"), std::string::npos);
    // The copy keeps the id, label and range. 2.5 lies within 0 to 3200, which leaves the
    // whole-number rule as the reason for the refusal.
    DialogField half = dwell;
    half.text = "2.5";
    EXPECT_EQ(checkField(half)->message.text, messages::fieldNotWhole(dwell.label).text);
    DialogField word = dwell;
    word.text = "muito";
    EXPECT_EQ(checkField(word)->message.text, messages::fieldNotANumber(dwell.label).text);
}

TEST(WinMarkDialogModel, ShowsTheLayerAngleRoundedToTwoDecimals) {
    LayerParams p = slsRecord();
    p.setAlternateDirection(true); // increment 180°
    // The field shows the angle of this layer and not the base angle: layer 2 lies one increment
    // past layer 1, so 45 + 180 = 225.
    p.setLayerNumber(2);
    WinMarkDialog d;
    d.load(p);
    EXPECT_EQ(d.values().text(WinMarkDialog::ANGLE_ID), "225.00");
    EXPECT_EQ(d.values().text(WinMarkDialog::THICKNESS_ID), "0.254");
    EXPECT_EQ(d.values().text(WinMarkDialog::ARC_ID), "2.50");
    EXPECT_TRUE(d.values().checked(WinMarkDialog::ALTERNATE_ID));
}

TEST(WinMarkDialogModel, AlternateDirectionTurnsTheResultsLayerAngleHalfARound) {
    WinMarkDialog d;
    d.load(slsRecord());
    d.values().setText(WinMarkDialog::ANGLE_ID, "30");
    d.values().setChecked(WinMarkDialog::ALTERNATE_ID, true);
    ASSERT_FALSE(d.validate());
    // The loaded layer number is 0, and for that number the alternation adds its half turn: 30
    // typed gives 30 + 180 = 210. Clearing the box below brings the same text back as 30, so the
    // box is read each time a result is asked for.
    const LayerParams r = d.result();
    EXPECT_EQ(r.layerNumber(), 0);
    EXPECT_NEAR(r.layerAngle(), degrees(210), 1e-5f);
    EXPECT_TRUE(r.alternateDirection());
    d.values().setChecked(WinMarkDialog::ALTERNATE_ID, false);
    EXPECT_NEAR(d.result().layerAngle(), degrees(30), 1e-5f);
}

TEST(WinMarkDialogModel, TheViewedLayerChoiceGreysTheThicknessAndKeepsTheTargets) {
    LayerParams p = slsRecord();
    // Picked so that three decimals lose something: the field shows 0.254, and a result parsed
    // back from that text would differ from 0.25449.
    p.setLayerThickness(0.25449f);
    WinMarkDialog d;
    d.load(p);
    EXPECT_TRUE(d.isEnabled(WinMarkDialog::THICKNESS_ID));
    d.selectApplyTo(ApplyTo::ViewedLayer);
    EXPECT_TRUE(d.viewedLayerOnly());
    EXPECT_FALSE(d.isEnabled(WinMarkDialog::THICKNESS_ID));
    EXPECT_EQ(d.values().text(WinMarkDialog::THICKNESS_ID), "0.254");
    // The greyed text is rounded; the result is the target's own thickness.
    EXPECT_EQ(d.result().layerThickness(), 0.25449f);
    d.selectApplyTo(ApplyTo::AllLayers);
    EXPECT_TRUE(d.isEnabled(WinMarkDialog::THICKNESS_ID));
}

TEST(WinMarkDialogModel, OkIsRefusedWhileAFieldIsOutOfRange) {
    struct Case {
        int id;
        const char* text;
        bool refused;
    };
    // The bounds belong to the range: 100 and 360 pass, 100.5 and 400 do not. The arc angle may be
    // negative, at least down to -720.
    const Case cases[] = {
        {WinMarkDialog::THICKNESS_ID, "100", false}, {WinMarkDialog::THICKNESS_ID, "100.5", true},
        {WinMarkDialog::CONTOUR_ID, "-0.1", true},   {WinMarkDialog::ANGLE_ID, "360", false},
        {WinMarkDialog::ANGLE_ID, "400", true},      {WinMarkDialog::ARC_ID, "-720", false},
        {WinMarkDialog::ARC_ID, "x", true},
    };
    // A new dialog for each row keeps one row's bad text from being reported in the next.
    for (const Case& c : cases) {
        WinMarkDialog d;
        d.load(slsRecord());
        d.values().setText(c.id, c.text);
        const auto problem = d.validate();
        EXPECT_EQ(problem.has_value(), c.refused) << c.id << " " << c.text;
        if (problem) {
            EXPECT_EQ(problem->id, c.id);
        }
    }
}

TEST(HpglDialogModel, ThicknessAboveTheMachinesLimitIsRefused) {
    HpglDialog d;
    d.load(slsRecord());
    d.values().setText(HpglDialog::THICKNESS_ID, "1.1");
    ASSERT_TRUE(d.validate());
    EXPECT_EQ(d.validate()->id, HpglDialog::THICKNESS_ID);
    EXPECT_EQ(d.validate()->message.text,
              messages::fieldOutOfRange("Espessura da Camada", 0, 1.016).text);
    // The limit quoted in the message is itself accepted and comes back as the thickness.
    d.values().setText(HpglDialog::THICKNESS_ID, "1.016");
    EXPECT_FALSE(d.validate());
    EXPECT_EQ(d.result().layerThickness(), 1.016f);
    // The thickness is valid again by now, so the raster width is the only edited field left for
    // `validate` to name.
    d.values().setText(HpglDialog::RASTER_ID, "2.04");
    EXPECT_EQ(d.validate()->id, HpglDialog::RASTER_ID);
}

TEST(HpglDialogModel, KeepsTheTargetsArcAngleAndZigzagChoice) {
    LayerParams p = slsRecord();
    p.setArcAdjustAngle(0.1f);
    p.setZigzag(false);
    HpglDialog d;
    // Zigzag starts out checked, so the cleared box after `load` shows that the record overrides
    // the initial state.
    EXPECT_TRUE(d.values().checked(HpglDialog::ZIGZAG_ID));
    d.load(p);
    EXPECT_FALSE(d.values().checked(HpglDialog::ZIGZAG_ID));
    // Equality is exact because the stored radians are carried over. 0.1 is about 5.7296 degrees,
    // and a trip through the two-decimal text 5.73 would return about 0.100007.
    EXPECT_EQ(d.result().arcAdjustAngle(), 0.1f);
    EXPECT_FALSE(d.result().zigzag());
}

TEST(BioextruderDialogModel, DwellTimeOf3201IsRefusedAnd3200Accepted) {
    LayerParams p = slsRecord();
    p.setDwellTime(100);
    BioextruderDialog d;
    d.load(p);
    EXPECT_EQ(d.values().text(BioextruderDialog::DWELL_TIME_ID), "100");
    d.values().setText(BioextruderDialog::DWELL_TIME_ID, "3201");
    ASSERT_TRUE(d.validate());
    EXPECT_EQ(d.validate()->id, BioextruderDialog::DWELL_TIME_ID);
    // The upper bound is included. With the dwell time valid again, the scan speed typed below
    // becomes the field that is refused.
    d.values().setText(BioextruderDialog::DWELL_TIME_ID, "3200");
    EXPECT_FALSE(d.validate());
    EXPECT_EQ(d.result().dwellTime(), 3200);
    d.values().setText(BioextruderDialog::SCAN_SPEED_ID, "31");
    EXPECT_EQ(d.validate()->id, BioextruderDialog::SCAN_SPEED_ID);
}

TEST(BioextruderDialogModel, UncheckedContoursGreyTheWidthWhichIsStillReturned) {
    BioextruderDialog d;
    d.load(slsRecord());
    EXPECT_TRUE(d.isEnabled(BioextruderDialog::CONTOUR_ID));
    EXPECT_FALSE(d.isEnabled(BioextruderDialog::ARC_ID));
    // The box takes effect without another `load`. Greying does not mean ignoring here: the 0.7
    // typed into the greyed width still reaches the result, while the greyed arc angle keeps its
    // loaded value.
    d.values().setChecked(BioextruderDialog::MAKE_CONTOURS_ID, false);
    EXPECT_FALSE(d.isEnabled(BioextruderDialog::CONTOUR_ID));
    d.values().setText(BioextruderDialog::CONTOUR_ID, "0.7");
    d.values().setText(BioextruderDialog::GAP_ID, "0.05");
    // The greyed arc angle is never read, whatever it holds.
    d.values().setText(BioextruderDialog::ARC_ID, "nonsense");
    ASSERT_FALSE(d.validate());
    const LayerParams r = d.result();
    EXPECT_EQ(r.contourWidth(), 0.7f);
    EXPECT_FALSE(r.makeContour());
    EXPECT_EQ(r.rasterGap(), 0.05f);
    EXPECT_EQ(r.arcAdjustAngle(), slsRecord().arcAdjustAngle());
}

TEST(FabAtHomeDialogModel, ShowsTheToolValuesAndStoresWidthAndHeight) {
    LayerParams p = slsRecord();
    FabAtHomeDialog d;
    d.load(p);
    // slsRecord sets no tip diameter, so 1.36 is a default; the path width and height below follow
    // the record's line width and layer thickness.
    EXPECT_EQ(d.values().text(FabAtHomeDialog::TIP_DIAMETER_ID), "1.36");
    EXPECT_EQ(d.values().text(FabAtHomeDialog::PATH_WIDTH_ID), "0.3");
    EXPECT_EQ(d.values().text(FabAtHomeDialog::PATH_HEIGHT_ID), "0.254");
    EXPECT_EQ(d.values().fields().size(), 10u);
    d.values().setText(FabAtHomeDialog::PATH_WIDTH_ID, "0.8");
    d.values().setText(FabAtHomeDialog::PATH_HEIGHT_ID, "0.5");
    ASSERT_FALSE(d.validate());
    // Writes into the caller's record instead of returning a new one. The single path width feeds
    // both the raster and the contour width, and the path height becomes the layer thickness.
    d.storeInto(p);
    EXPECT_EQ(p.rasterWidth(), 0.8f);
    EXPECT_EQ(p.contourWidth(), 0.8f);
    EXPECT_EQ(p.layerThickness(), 0.5f);
    EXPECT_EQ(d.advanced().entries().size(), 21u);
}

TEST(FabAtHomeDialogModel, APathOfNoSizeIsRefused) {
    // Zero is outside the range of both sizes. Each id gets its own dialog so that only one field
    // is wrong at a time.
    for (int id : {FabAtHomeDialog::PATH_WIDTH_ID, FabAtHomeDialog::PATH_HEIGHT_ID}) {
        FabAtHomeDialog d;
        d.load(slsRecord());
        d.values().setText(id, "0");
        ASSERT_TRUE(d.validate());
        EXPECT_EQ(d.validate()->id, id);
    }
    // Nothing is loaded, so the other fields hold what the dialog was constructed with. An
    // infinite value is refused here just as `fieldNumber` refuses it.
    FabAtHomeDialog d;
    d.values().setText(1054, "inf");
    EXPECT_EQ(d.validate()->id, 1054);
}

// Three layers share a base angle of 45 and an increment of 90, so their own angles are 45, 135
// and 225. The gap between base and layer angle lets a test tell which of the two is shown.
class FdmDialogModel : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int n = 1; n <= 3; ++n) {
            auto* layer = new Layer();
            layer->layerNumber = n;
            LayerParams p;
            p.setLayerThickness(0.254f);
            p.setContourWidth(0.508f);
            p.setRasterWidth(0.508f);
            p.setBaseAngle(degrees(45));
            // The parameters carry a layer number beside the layer's own, and the layer angle is
            // worked out from this one.
            p.setLayerNumber(n);
            p.setAngleIncrement(degrees(90));
            layer->params = p;
            solid.layers.append(layer);
        }
        // The dialog is expected to read this number as OptimisationMode::Partial.
        solid.optimisationMode = 2;
        solid.doubleSupport = true;
    }
    Solid solid;
};

TEST_F(FdmDialogModel, OpensOnAllLayersWithTheViewedLayersValues) {
    FdmDialog d;
    d.load(solid);
    Layer& viewed = *solid.layers.back();
    // Changed after the solid was loaded, so it takes the second `load` to bring it in. 0.05 × 180
    // / π gives the 2.86479 expected below.
    viewed.params.setArcAdjustAngle(0.05f);
    d.load(viewed.params, viewed.layerNumber);
    EXPECT_EQ(d.applyTo(), ApplyTo::AllLayers);
    EXPECT_EQ(d.optimisationMode(), OptimisationMode::Partial);
    EXPECT_TRUE(d.values().checked(FdmDialog::DOUBLE_SUPPORT_ID));
    EXPECT_TRUE(d.values().checked(FdmDialog::ROTATE_ID));
    EXPECT_EQ(d.values().text(FdmDialog::ANGLE_ID), "45.00"); // the base angle
    // The arc angle is shown unrounded.
    EXPECT_EQ(d.values().text(FdmDialog::ARC_ID), "2.86479");
    EXPECT_EQ(d.rangeStart(), 1);
    EXPECT_EQ(d.rangeEnd(), 3);
    EXPECT_EQ(d.lastAppliedThickness(), 0.254f);
    // Unlike the angle field, the table adds the increments: layer 3 has 45 + 2 × 90 = 225. A row
    // holds the number, the two widths, the thickness and the angle.
    EXPECT_EQ(d.tableText(), "1:\t0.508\t0.508\t0.254\t45.00\r\n"
                             "2:\t0.508\t0.508\t0.254\t135.00\r\n"
                             "3:\t0.508\t0.508\t0.254\t225.00\r\n");
}

TEST_F(FdmDialogModel, TheApplyChoiceGreysAndEnablesFieldsAndSetsTheRange) {
    FdmDialog d;
    d.load(solid);
    // This copy of layer 1 still carries number 1, but `load` is told 2. The range of the viewed
    // layer then runs from 2 to 2, so the number passed in is the one that counts.
    LayerParams p = solid.layers.front()->params;
    p.setLayerThickness(0.3333f);
    d.load(p, 2);
    EXPECT_TRUE(d.isEnabled(FdmDialog::THICKNESS_ID));
    EXPECT_FALSE(d.isEnabled(FdmDialog::FROM_ID));
    EXPECT_FALSE(d.isEnabled(FdmDialog::ARC_ID));
    d.selectApplyTo(ApplyTo::ViewedLayer);
    EXPECT_FALSE(d.isEnabled(FdmDialog::THICKNESS_ID));
    EXPECT_FALSE(d.isEnabled(FdmDialog::TO_ID));
    EXPECT_EQ(d.values().text(FdmDialog::THICKNESS_ID), "0.333");
    EXPECT_EQ(d.rangeStart(), 2);
    EXPECT_EQ(d.rangeEnd(), 2);
    d.selectApplyTo(ApplyTo::LayerRange);
    EXPECT_FALSE(d.isEnabled(FdmDialog::THICKNESS_ID));
    EXPECT_TRUE(d.isEnabled(FdmDialog::FROM_ID));
    EXPECT_TRUE(d.isEnabled(FdmDialog::TO_ID));
    // Choosing a range does not carry the viewed layer over: the end drops from 2 to 0.
    EXPECT_EQ(d.rangeEnd(), 0);
    d.values().setChecked(FdmDialog::MAKE_CONTOUR_ID, false);
    EXPECT_FALSE(d.isEnabled(FdmDialog::CONTOUR_ID));
}

TEST_F(FdmDialogModel, OkChecksEveryRangeButTheGreyedArcAngle) {
    FdmDialog d;
    d.load(solid);
    d.load(solid.layers.front()->params, 1);
    EXPECT_FALSE(d.validate());
    d.values().setText(FdmDialog::ANGLE_ID, "400");
    ASSERT_TRUE(d.validate());
    EXPECT_EQ(d.validate()->id, FdmDialog::ANGLE_ID);
    d.values().setText(FdmDialog::ANGLE_ID, "40");
    // All layers is still the choice, yet the end of the range is checked. Its limit does not
    // follow the solid: 7 passes below although there are three layers.
    d.values().setText(FdmDialog::TO_ID, "1000000");
    EXPECT_EQ(d.validate()->id, FdmDialog::TO_ID);
    d.values().setText(FdmDialog::TO_ID, "7");
    d.values().setText(FdmDialog::ARC_ID, "500");
    EXPECT_FALSE(d.validate());
    // Without a controller "Aplicar" has nothing to do.
    EXPECT_EQ(d.apply().kind(), Outcome::Kind::NothingToDo);
}

TEST(FdmDialogTable, IsEmptyWithoutASolid) {
    FdmDialog d;
    // A null solid is allowed and gives an empty table, without even a line break.
    d.refreshTable(nullptr);
    EXPECT_EQ(d.tableText(), "");
}

} // namespace
} // namespace vek
