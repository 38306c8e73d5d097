/*
 * Checks how the slicer lays out a stack of layer heights before any facet is cut, and what it
 * refuses to lay out. Uniform plans repeat one thickness between two heights; plans from records
 * take one record per layer and go on with default records when the list runs out. The tests pass
 * layers, parameters and a RecordingReporter to Slicer, then compare heights, numbers and messages
 * exactly. A refusal must leave the earlier layers in place, so several tests put a layer in the
 * list first and count it afterwards. The limits are also checked directly through
 * thicknessAdvances and checkUniformPlan.
 */
#include "model/Slicer.hpp"

#include "base/KindDefaults.hpp"
#include "base/Language.hpp"
#include "base/Messages.hpp"
#include "model/SlicerPlan.hpp"
#include "model/SlicerTestMeshes.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vek {
namespace {

using test::RecordingReporter;

// Every ordered comparison with NaN is false, so a check that only rejects values at or below zero
// would let it through. The tables below use it both as a thickness and as a height.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The results are compared with ==, so expected heights must come from the same float additions as
// the plan and not from a rounded decimal.
std::vector<float> heights(const CursorList<Layer>& layers) {
    std::vector<float> z;
    for (const Layer& l : layers)
        z.push_back(l.z);
    return z;
}

TEST(SlicerPlan, UniformPlanStaysBelowTheTopAndSetsTheIncrementOfTheKind) {
    struct Case {
        ProcessKind kind;
        float increment;
    };
    // The angle increment depends on the kind alone: a quarter turn per layer for three of the
    // kinds and none for the others. The heights must be the same for all of them.
    const Case cases[] = {
        {ProcessKind::Fdm, HALF_PI},  {ProcessKind::SlsWinMark, 0.0f},
        {ProcessKind::SlsHpgl, 0.0f},   {ProcessKind::Bioextruder, HALF_PI},
        {ProcessKind::FabAtHome, 0.0f}, {ProcessKind::Kavon, HALF_PI},
    };
    for (const Case& c : cases) {
        CursorList<Layer> layers;
        LayerParams params;
        params.setLayerThickness(0.5f);
        params.setBaseAngle(DEFAULT_BASE_ANGLE);
        RecordingReporter reporter;
        ASSERT_TRUE(Slicer(c.kind, reporter).planUniformLayers(layers, params, 0.0f, 2.0f));
        // 2.0 is a whole number of layers: no layer is made at the top.
        EXPECT_EQ(heights(layers), (std::vector<float>{0.5f, 1.0f, 1.5f}));
        // Planning also writes into the parameters it was given: they end up with the number of
        // the last layer, 3, while each layer's own copy keeps the number of that layer.
        EXPECT_EQ(params.layerNumber(), 3);
        EXPECT_EQ(params.angleIncrement(), c.increment);
        int k = 0;
        for (const Layer& l : layers) {
            ++k;
            EXPECT_EQ(l.layerNumber, k);
            EXPECT_EQ(l.params.layerNumber(), k);
            EXPECT_EQ(l.params.angleIncrement(), c.increment);
            EXPECT_FALSE(l.filled);
        }
    }
}

TEST(SlicerPlan, RecordsGiveEachLayerItsThicknessAndKeepALayerAtTheTop) {
    CursorList<LayerParams> records;
    for (float t : {0.25f, 0.5f}) {
        auto* r = new LayerParams();
        r->setLayerThickness(t);
        // Twice the thickness, so the width found in a layer tells which record it was copied
        // from: 0.5 can only be the first one.
        r->setContourWidth(t * 2);
        records.append(r);
    }
    CursorList<Layer> layers;
    RecordingReporter reporter;
    ASSERT_TRUE(
        Slicer(ProcessKind::FabAtHome, reporter).planLayersFromRecords(layers, records, 1.25f));
    // 0.25 + 0.5, then default records of 0.254: 1.004, 1.258 > 1.25 stops.
    const float third = 0.75f + 0.254f;
    EXPECT_EQ(heights(layers), (std::vector<float>{0.25f, 0.75f, third}));
    EXPECT_EQ(layers.front()->params.contourWidth(), 0.5f);
    EXPECT_EQ(layers.back()->layerNumber, 3);
    // Two default records were appended (the second one found the top); Fab@Home takes the
    // FDM record.
    ASSERT_EQ(records.count(), 4);
    EXPECT_EQ(*records.back(), recordDefaults(ProcessKind::Fdm));
    EXPECT_EQ(layers.back()->params, recordDefaults(ProcessKind::Fdm));

    // Two records of 0.5 under a top of 1.0 put the second layer exactly on the top. It is kept,
    // whereas a uniform plan leaves out a layer at that height. The three layers of the plan
    // before are replaced, not added to.
    CursorList<LayerParams> exact;
    auto* r = new LayerParams();
    r->setLayerThickness(0.5f);
    exact.append(r);
    exact.append(new LayerParams(*r));
    ASSERT_TRUE(Slicer(ProcessKind::Fdm, reporter).planLayersFromRecords(layers, exact, 1.0f));
    EXPECT_EQ(heights(layers), (std::vector<float>{0.5f, 1.0f}));
    EXPECT_TRUE(reporter.entries.empty());
}

TEST(SlicerPlan, ThicknessMustAdvanceTheHeight) {
    // The distance from 10 to the next float, 2^-20 or about 0.00000095, which is the spacing from
    // 8 up to 16. From 4 to 8 floats lie half as far apart, so 0.4 of this step still moves the
    // height there but is rounded away above 8.
    const float ulpAt10 = std::nextafter(10.0f, 11.0f) - 10.0f;
    struct Case {
        float t, from, to;
        bool ok;
    };
    // In the row from -10 to 0 the coarsest sums lie at the bottom, and a full step still moves
    // them. Over an empty or reversed range the spacing no longer matters, but the thickness must
    // still be above zero. Near 1e30 neighbouring floats are far more than 0.254 apart, so adding
    // it would change nothing.
    const Case cases[] = {
        {0.254f, 0, 10, true},
        {0.0f, 0, 10, false},
        {-0.0f, 0, 10, false},
        {-0.254f, 0, 10, false},
        {kNaN, 0, 10, false},
        {kInf, 0, 10, false},
        {1e-30f, 0, 10, false},
        {ulpAt10, 0, 10, true},
        {ulpAt10 * 0.4f, 0, 10, false},  // stalls once the height passes 8 mm
        {ulpAt10 * 0.75f, 0, 10, false}, // would just advance: the rule keeps a margin
        {ulpAt10, -10, 0, true},
        {1e-30f, 0, 0, true}, // empty range: nothing to advance over
        {1e-30f, 5, 1, true},
        {0.0f, 5, 1, false},
        {0.254f, 0, 1e30f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thicknessAdvances(c.t, c.from, c.to), c.ok)
            << c.t << " over " << c.from << ".." << c.to;
}

TEST(SlicerPlan, SmallestAcceptedThicknessStillEnds) {
    // One unit in the last place at the top of a short range high up: every sum advances.
    const float top = 8.001f;
    // Again 2^-20. The range of 0.001 holds about 1049 such steps, hence the bound of 1000 layers
    // below.
    const float t = std::nextafter(top, 9.0f) - top;
    ASSERT_TRUE(thicknessAdvances(t, 8.0f, top));
    CursorList<Layer> layers;
    LayerParams params;
    params.setLayerThickness(t);
    RecordingReporter reporter;
    ASSERT_TRUE(Slicer(ProcessKind::Fdm, reporter).planUniformLayers(layers, params, 8.0f, top));
    EXPECT_GT(layers.count(), 1000);
    EXPECT_LT(layers.back()->z, top);
}

TEST(SlicerPlan, PlansBeyondTheLayerLimitAreRefused) {
    // A part modelled in metres and read as millimetres: 150 m of 0.254 mm layers.
    CursorList<Layer> layers;
    // This layer stands for an earlier result: a refused plan must return before it clears the
    // list, so the count stays 1 through all the refusals below.
    layers.append(new Layer());
    LayerParams params;
    params.setLayerThickness(0.254f);
    RecordingReporter reporter;
    Slicer slicer(ProcessKind::Fdm, reporter);
    EXPECT_FALSE(slicer.planUniformLayers(layers, params, 0.0f, 150000.0f));
    // Just over the limit: 25400.1 / 0.254 is a little more than 100 000 layers.
    EXPECT_FALSE(slicer.planUniformLayers(layers, params, 0.0f, 25400.1f));
    EXPECT_EQ(layers.count(), 1);
    ASSERT_EQ(reporter.entries.size(), 2u);
    EXPECT_NE(reporter.entries[0].message.text.find("100000"), std::string::npos);
    // The refusal names the real cause: the height, the thickness and the layers needed.
    EXPECT_EQ(reporter.entries[0].message.text,
              messages::partTooTall(150000.0f, 0.254f, 150000.0 / 0.254f, 100000).text);

    // At 0.001 mm a height of 200 mm needs 200 000 layers. One such record is enough for a
    // refusal, although the default records that would follow it are much thicker.
    CursorList<LayerParams> records;
    auto* thin = new LayerParams();
    thin->setLayerThickness(0.001f);
    records.append(thin);
    EXPECT_FALSE(slicer.planLayersFromRecords(layers, records, 200.0f));
    EXPECT_EQ(layers.count(), 1);

    // Up to the limit the check lets the plan run; the plan is not built, it would take
    // 100 000 layers.
    EXPECT_FALSE(checkUniformPlan(params, 0.0f, 25000.0f).has_value());
    // A thickness of 0.25 is exact in binary, so the limit can be met without rounding: 25000 /
    // 0.25 is exactly 100 000 and passes, 25000.5 / 0.25 is 100 002 and does not. An empty result
    // means that the plan may run.
    LayerParams quarter;
    quarter.setLayerThickness(0.25f);
    EXPECT_FALSE(checkUniformPlan(quarter, 0.0f, 25000.0f).has_value()); // exactly the limit
    EXPECT_TRUE(checkUniformPlan(quarter, 0.0f, 25000.5f).has_value());
}

// The parameter is a layer thickness that both kinds of plan must refuse.
class RefusedThickness : public ::testing::TestWithParam<float> {};

TEST_P(RefusedThickness, UniformSliceIsRefusedAndTheOldLayersAreKept) {
    Solid solid;
    test::addBox(solid, {0, 0, 0}, {10, 10, 10});
    test::updateBox(solid);
    solid.params.setLayerThickness(1.0f);
    RecordingReporter reporter;
    Slicer slicer(ProcessKind::Fdm, reporter);
    ASSERT_EQ(slicer.sliceUniform(solid), SliceOutcome::Done);
    const std::vector<float> before = heights(solid.layers);
    // The address is kept as well as the heights: equal heights alone could also come from layers
    // that were cleared and built again.
    const Layer* firstLayer = solid.layers.front();
    const LayerParams paramsBefore = solid.params;
    solid.params.setLayerThickness(GetParam());

    EXPECT_EQ(slicer.sliceUniform(solid), SliceOutcome::Refused);
    ASSERT_EQ(reporter.entries.size(), 1u);
    EXPECT_EQ(reporter.entries[0].message.text, messages::invalidThickness(GetParam()).text);
    EXPECT_EQ(reporter.entries[0].layer, 0);
    EXPECT_EQ(heights(solid.layers), before);
    EXPECT_EQ(solid.layers.front(), firstLayer);
    // The contours of the first slice are still there too, so the refusal came before any pass
    // touched the layers.
    EXPECT_EQ(solid.layers.front()->contours.count(), 1);
    // NaN never compares equal: compare what planning writes.
    EXPECT_EQ(solid.params.layerNumber(), paramsBefore.layerNumber());
    EXPECT_EQ(solid.params.angleIncrement(), paramsBefore.angleIncrement());
}

TEST_P(RefusedThickness, RecordPlanChecksEveryRecordBeforeClearing) {
    CursorList<Layer> layers;
    layers.append(new Layer());
    CursorList<LayerParams> records;
    // Good records on both sides of the bad one show that the check goes through the list and does
    // not stop at the first or look only at the last.
    for (float t : {0.254f, GetParam(), 0.254f}) {
        auto* r = new LayerParams();
        r->setLayerThickness(t);
        records.append(r);
    }
    RecordingReporter reporter;
    // The bad record is the second; a top of 0.1 mm would never even reach it.
    EXPECT_FALSE(Slicer(ProcessKind::Fdm, reporter).planLayersFromRecords(layers, records, 0.1f));
    ASSERT_EQ(reporter.entries.size(), 1u);
    EXPECT_EQ(reporter.entries[0].message.text, messages::invalidThickness(GetParam()).text);
    EXPECT_EQ(layers.count(), 1);
    // No default record was appended either: a refused plan leaves both lists as they were.
    EXPECT_EQ(records.count(), 3);
}

INSTANTIATE_TEST_SUITE_P(BadNumbers, RefusedThickness,
                         ::testing::Values(0.0f, -0.254f, kNaN, kInf, -kInf));

TEST(SlicerPlan, HeightThatIsNotFiniteIsRefused) {
    struct Case {
        float zmin, zmax;
    };
    // Each bound is tried with an infinity and with NaN, since a NaN at either end makes a
    // comparison of the two heights false.
    const Case cases[] = {{0, kInf}, {-kInf, 10}, {kNaN, 10}, {0, kNaN}};
    for (const Case& c : cases) {
        CursorList<Layer> layers;
        layers.append(new Layer());
        LayerParams params;
        params.setLayerThickness(0.254f);
        RecordingReporter reporter;
        EXPECT_FALSE(
            Slicer(ProcessKind::Fdm, reporter).planUniformLayers(layers, params, c.zmin, c.zmax));
        EXPECT_EQ(layers.count(), 1);
        ASSERT_EQ(reporter.entries.size(), 1u);
        EXPECT_EQ(reporter.entries[0].message.text, messages::invalidSliceHeight().text);
    }
    // A plan from records is given only a top, so only that end can be bad here. The record list
    // starts empty and must stay so: the height is checked before any default record is added.
    for (float zmax : {kInf, kNaN}) {
        CursorList<Layer> layers;
        layers.append(new Layer());
        CursorList<LayerParams> records;
        RecordingReporter reporter;
        EXPECT_FALSE(
            Slicer(ProcessKind::Fdm, reporter).planLayersFromRecords(layers, records, zmax));
        EXPECT_EQ(layers.count(), 1);
        EXPECT_EQ(records.count(), 0);
        ASSERT_EQ(reporter.entries.size(), 1u);
        EXPECT_EQ(reporter.entries[0].message.text, messages::invalidSliceHeight().text);
    }
}

TEST(SlicerPlan, HeightOrThicknessThatNeedsTooManyLayersNamesBoth) {
    // A 10 km tall part at 0.254 mm, and a 10 mm part at 1e-30 mm: neither thickness is
    // wrong in itself, the stack would be too tall for it.
    struct Case {
        float height, thickness;
    };
    for (const Case& c : {Case{1e7f, 0.254f}, Case{10.0f, 1e-30f}}) {
        CursorList<Layer> layers;
        LayerParams params;
        params.setLayerThickness(c.thickness);
        RecordingReporter reporter;
        Slicer slicer(ProcessKind::Fdm, reporter);
        EXPECT_FALSE(slicer.planUniformLayers(layers, params, 0.0f, c.height));
        CursorList<LayerParams> records;
        records.append(new LayerParams(params));
        EXPECT_FALSE(slicer.planLayersFromRecords(layers, records, c.height));
        // The layers needed are worked out in double: 10 / 1e-30 is about 1e31, far beyond any
        // integer type. Both kinds of plan must give the same text for the same height and
        // thickness.
        const Message expected = messages::partTooTall(
            c.height, c.thickness, static_cast<double>(c.height) / c.thickness, 100000);
        ASSERT_EQ(reporter.entries.size(), 2u);
        for (const auto& entry : reporter.entries)
            EXPECT_EQ(entry.message.text, expected.text);
    }
}

TEST(SlicerPlanLang, TooTallNamesHeightThicknessAndLayers) {
    // 1e7 / 0.254 is 39370078.74, so the text must show it rounded to 39370079, and the height
    // written out in full without an exponent.
    const Message m = messages::partTooTall(1e7f, 0.254f, 1e7 / 0.254, 100000);
    const bool english = language() == BuildLanguage::English;
    for (const char* part : {"10000000 mm", "0.254 mm", "39370079", "100000"})
        EXPECT_NE(m.text.find(part), std::string::npos) << m.text;
    EXPECT_NE(m.text.find(english ? "too tall" : "alta demais"), std::string::npos) << m.text;
}

TEST(SlicerPlanLang, RefusalNamesTheThicknessInTheLanguageInForce) {
    const Message m = messages::invalidThickness(-0.5f);
    const bool english = language() == BuildLanguage::English;
    EXPECT_NE(m.text.find("-0.5 mm"), std::string::npos) << m.text;
    EXPECT_NE(m.text.find(english ? "Invalid layer thickness" : "Espessura de camada inválida"),
              std::string::npos)
        << m.text;
    EXPECT_EQ(m.caption, english ? "Error" : "Erro");
    // A thickness that is not a number must still be named in the message, as the text nan.
    EXPECT_NE(messages::invalidThickness(kNaN).text.find("nan"), std::string::npos);
}

} // namespace
} // namespace vek
