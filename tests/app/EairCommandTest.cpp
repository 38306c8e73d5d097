/*
 * Drives the adaptive and EAIR commands through a controller with a fake user interface and checks
 * the layers they leave in the solid. The fixture writes one frustum as an STL file; a test opens
 * it, may switch the method on through the dialog, and then runs the commands under test. Thick
 * rasters are recognised by layers whose crossRasterPaths is not empty. The first test needs no
 * controller and checks the dialog alone.
 */
#include "FakeUserInterface.hpp"
#include "app/CommandRules.hpp"
#include "app/EairDialog.hpp"
#include "app/ProcessController.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace vek {
namespace {

using test::FakeUserInterface;
using Corner = std::array<float, 3>;

// A binary STL of the triangles (normals left at zero).
void writeStl(const std::filesystem::path& path, const std::vector<std::array<Corner, 3>>& t) {
    // Binary STL: 80 header bytes, a 32-bit count, then 50 bytes per facet (12 normal, 36 corners,
    // 2 attribute). The numbers are copied from memory, which gives the little-endian format only
    // on a little-endian host.
    std::string bytes(80, ' ');
    const auto count = static_cast<std::uint32_t>(t.size());
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    for (const auto& facet : t) {
        const float zero[3] = {0, 0, 0};
        bytes.append(reinterpret_cast<const char*>(zero), 12);
        for (const Corner& c : facet)
            bytes.append(reinterpret_cast<const char*>(c.data()), 12);
        bytes.append(2, '\0');
    }
    test::writeFile(path, bytes);
}

// A flat frustum: a 20 × 20 base, a 10 × 10 top 2 mm up. Its sides lie 22° from the
// horizontal, so every adaptive layer is thin.
void writeFrustum(const std::filesystem::path& path) {
    const Corner b[4] = {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}};
    const Corner t[4] = {{5, 5, 2}, {15, 5, 2}, {15, 15, 2}, {5, 15, 2}};
    // The corners run counter-clockwise seen from outside, which is why the base is listed as b0,
    // b2, b1 and the top as t0, t1, t2.
    std::vector<std::array<Corner, 3>> facets = {
        {b[0], b[2], b[1]}, {b[0], b[3], b[2]}, {t[0], t[1], t[2]}, {t[0], t[2], t[3]}};
    for (int i = 0; i < 4; ++i) {
        // Wraps round, so the fourth side joins corners 3 and 0.
        const int j = (i + 1) % 4;
        facets.push_back({b[i], b[j], t[j]});
        facets.push_back({b[i], t[j], t[i]});
    }
    writeStl(path, facets);
}

class EairCommandTest : public ::testing::Test {
  protected:
    void SetUp() override { writeFrustum(frustum); }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void open() { ASSERT_TRUE(c.openStlFile(frustum.string()).isDone()); }

    // Turns the method on through the dialog, with its two options.
    void chooseEair(bool contour, bool rotate) {
        ui.eairOk = true;
        // Captured by value, because ui keeps the callback after this function has returned.
        ui.eairEdit = [=](EairDialog& d) {
            d.setApply(true);
            d.setThickRegionContour(contour);
            d.setRotateThickRaster(rotate);
        };
        (void)c.eairOptions();
    }

    int thickRasterLayers() const {
        int n = 0;
        for (const Layer& l : c.solid()->layers)
            n += l.crossRasterPaths.empty() ? 0 : 1;
        return n;
    }

    // Declaration order matters: frustum is built from dir, and c is built from ui.
    test::TempDir dir;
    std::filesystem::path frustum = dir.file("frustum.stl");
    FakeUserInterface ui;
    ProcessController c{ui};
};

TEST(EairDialogTest, ContourAndRotationAreEnabledOnlyWhileTheMethodIsChecked) {
    Solid solid;
    EairDialog d = EairDialog::fromSolid(solid);
    EXPECT_FALSE(d.apply());
    EXPECT_FALSE(d.isEnabled(EairDialog::CONTOUR_ID));
    EXPECT_FALSE(d.isEnabled(EairDialog::ROTATE_ID));
    EXPECT_TRUE(d.isEnabled(EairDialog::APPLY_ID));
    d.setApply(true);
    EXPECT_TRUE(d.isEnabled(EairDialog::CONTOUR_ID));
    EXPECT_TRUE(d.isEnabled(EairDialog::ROTATE_ID));
    // The two options get opposite values, so that storing one in place of the other would show.
    d.setThickRegionContour(true);
    d.setRotateThickRaster(false);
    d.storeInto(solid);
    EXPECT_TRUE(solid.eairEnabled);
    EXPECT_TRUE(solid.params.thickRegionContour());
    EXPECT_FALSE(solid.params.thickRasterRotate90());
    const EairDialog again = EairDialog::fromSolid(solid);
    EXPECT_TRUE(again.apply());
    EXPECT_TRUE(again.thickRegionContour());
    EXPECT_FALSE(again.rotateThickRaster());
}

TEST_F(EairCommandTest, OkStoresTheChoiceAndCancelStoresNothingButBothSetTheToggle) {
    open();
    chooseEair(true, false);
    EXPECT_TRUE(c.solid()->eairEnabled);
    EXPECT_TRUE(c.eairToggle);
    EXPECT_TRUE(isChecked(c, Command::Eair));
    EXPECT_TRUE(c.solid()->params.thickRegionContour());
    ui.eairOk = false;
    // The edit clears the method, but the answer is Cancel, so the solid keeps the earlier true
    // and the toggle stays set.
    ui.eairEdit = [](EairDialog& d) { d.setApply(false); };
    (void)c.eairOptions();
    EXPECT_EQ(ui.eairDialogs, 2);
    EXPECT_TRUE(c.solid()->eairEnabled);
    EXPECT_TRUE(c.eairToggle);
    // A solid opened afterwards takes the switch over.
    open();
    EXPECT_TRUE(c.solid()->eairEnabled);
}

TEST_F(EairCommandTest, AdaptiveCommandsAreOfferedOnlyForKindsWithCandidates) {
    open();
    for (const ProcessKind kind :
         {ProcessKind::Fdm, ProcessKind::SlsWinMark, ProcessKind::Bioextruder,
          ProcessKind::FabAtHome, ProcessKind::Kavon}) {
        c.selectKind(kind);
        const bool offered = kind != ProcessKind::FabAtHome && kind != ProcessKind::Kavon;
        EXPECT_EQ(isEnabled(c, Command::AdaptiveSlice), offered);
        EXPECT_EQ(isEnabled(c, Command::Eair), offered);
        EXPECT_TRUE(isEnabled(c, Command::Slice));
    }
}

TEST_F(EairCommandTest, KavonSlicesUniformlyWhateverTheSwitchSays) {
    open();
    chooseEair(false, true);
    c.selectKind(ProcessKind::Kavon);
    (void)c.adaptiveSlice();
    // The adaptive command has no effect for this kind, so the part is still only loaded and slice
    // is what cuts it.
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    ASSERT_TRUE(c.slice().isDone());
    const float t = c.solid()->params.layerThickness();
    for (const Layer& l : c.solid()->layers)
        EXPECT_EQ(l.params.layerThickness(), t);
}

TEST_F(EairCommandTest, AdaptiveSliceCommandIgnoresTheSwitchAndMakesNoThickRaster) {
    open();
    (void)c.adaptiveSlice();
    ASSERT_EQ(c.status().state, ProcessState::Sliced);
    EXPECT_EQ(c.currentLayer(), c.solid()->layers.front());
    // At 0.1524 mm a layer, 2 mm of height gives 2 / 0.1524 = 13.1, hence 13 layers.
    ASSERT_EQ(c.solid()->layers.count(), 13);
    for (const Layer& l : c.solid()->layers)
        EXPECT_EQ(l.params.layerThickness(), 0.1524f);
    (void)c.support();
    (void)c.fill();
    (void)c.planAllLayers();
    // The switch was never turned on, so planning pairs no layers.
    EXPECT_EQ(thickRasterLayers(), 0);
}

TEST_F(EairCommandTest, SliceWithTheSwitchOnPairsThinLayersAsTheyAreFilled) {
    open();
    chooseEair(false, true);
    (void)c.complete();
    ASSERT_EQ(c.status().state, ProcessState::Filled);
    ASSERT_EQ(c.solid()->layers.count(), 13);
    // The fill command made the first pair: its upper layer is filled and ordered too.
    const Layer* second = &*std::next(c.solid()->layers.begin());
    EXPECT_TRUE(second->filled);
    EXPECT_FALSE(second->crossRasterPaths.empty());
    for (const Path& p : second->rasterPaths)
        EXPECT_GT(p.sequenceNumber, 0);
    (void)c.planAllLayers();
    std::vector<bool> thick;
    for (const Layer& l : c.solid()->layers) {
        thick.push_back(!l.crossRasterPaths.empty());
        // Pairing must not add a contour pass to either layer of a pair.
        EXPECT_EQ(l.contourPasses.count(), 1) << l.layerNumber;
    }
    // The upper layer of each pair carries the thick raster: counted from 1, layers 2, 4 and so on
    // up to 12. Layer 13 has no partner and gets none.
    EXPECT_EQ(thick, (std::vector<bool>{false, true, false, true, false, true, false, true, false,
                                        true, false, true, false}));
    // Filled once: walking again changes nothing.
    const int before = thickRasterLayers();
    (void)c.planAllLayers();
    EXPECT_EQ(thickRasterLayers(), before);
}

TEST_F(EairCommandTest, LayerShownFromAboveIsNotPairedAgain) {
    open();
    chooseEair(false, true);
    (void)c.complete();
    c.showLastLayer();
    // Twenty steps down are more than the 13 layers, so the walk also presses on at the lowest
    // one.
    for (int i = 0; i < 20; ++i)
        c.showLayerBelow();
    (void)c.planAllLayers();
    for (const Layer& l : c.solid()->layers)
        EXPECT_LE(l.contourPasses.count(), 1) << l.layerNumber;
}

TEST_F(EairCommandTest, ExportOfAPairedJobWritesTheThickRasters) {
    open();
    chooseEair(true, true);
    (void)c.complete();
    ui.saveAnswer = dir.file("job.sml").string();
    ASSERT_TRUE(c.exportJob().isDone());
    int rasters = 0;
    for (const Layer& l : c.solid()->layers)
        rasters += l.rasterPaths.count() + l.crossRasterPaths.count();
    const std::string job = test::readFile(dir.file("job.sml"));
    // Each raster in memory, normal or thick, must appear as exactly one block; the search resumes
    // one character past each hit.
    int blocks = 0;
    for (std::size_t at = job.find("#Deposicao de raster "); at != std::string::npos;
         at = job.find("#Deposicao de raster ", at + 1))
        ++blocks;
    // Without this the counts could agree although no thick raster was ever made.
    EXPECT_GT(thickRasterLayers(), 0);
    EXPECT_EQ(blocks, rasters);
}

} // namespace
} // namespace vek
