#include "app/ProcessController.hpp"
#include "FakeUserInterface.hpp"
#include "app/CommandRules.hpp"
#include "base/Language.hpp"
#include "base/Messages.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vek {
namespace {

using test::FakeUserInterface;

class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::writeBoxStl(cube, 5, -3, 2, 15, 7, 12);
        test::writeBoxStl(thin, 0, 0, 0, 10, 10, 0.1f);
    }

    void openCube() { ASSERT_TRUE(c.openStlFile(cube.string())); }

    std::vector<int> passCounts() {
        std::vector<int> counts;
        for (const Layer& l : c.solid()->layers)
            counts.push_back(l.contourPasses.count());
        return counts;
    }

    test::TempDir dir;
    std::filesystem::path cube = dir.file("cube.stl");
    std::filesystem::path thin = dir.file("thin.stl");
    FakeUserInterface ui;
    ProcessController c{ui};
};

TEST_F(ControllerTest, OpenLoadsAndPlacesTheSolid) {
    openCube();
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    EXPECT_EQ(c.solid()->title, "cube.stl");
    EXPECT_EQ(c.solid()->box.minX, 0.0f);
    EXPECT_EQ(c.solid()->box.maxZ, 10.0f);
    EXPECT_TRUE(ui.saidText(messages::fileLoaded().text));
    EXPECT_EQ(ui.waitDepth, 0);
}

// Which planning commands are enabled after each step of an FDM job.
TEST_F(ControllerTest, EnableRulesFollowTheStates) {
    const std::vector<Command> planning = {
        Command::Slice,   Command::AdaptiveSlice, Command::Complete, Command::Eair,
        Command::Support, Command::Fill,          Command::Export,   Command::SaveProcessFile};
    auto enabled = [&] {
        std::vector<bool> e;
        for (Command cmd : planning)
            e.push_back(isEnabled(c, cmd));
        return e;
    };
    EXPECT_EQ(enabled(), std::vector<bool>(8, false));
    openCube();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, false, false, false, false}));
    c.slice();
    EXPECT_EQ(enabled(),
              (std::vector<bool>{false, false, false, false, true, false, false, false}));
    c.support();
    EXPECT_EQ(enabled(),
              (std::vector<bool>{false, false, false, false, false, true, false, false}));
    c.fill();
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, false, false, true, true}));
    EXPECT_FALSE(isEnabled(c, Command::KindSlsHpgl));
    EXPECT_TRUE(isChecked(c, Command::KindFdm));
}

TEST_F(ControllerTest, OtherKindsReachFillWithoutSupport) {
    c.selectKind(ProcessKind::Bioextruder);
    openCube();
    c.slice();
    EXPECT_FALSE(isEnabled(c, Command::Support));
    EXPECT_EQ(c.status().state, ProcessState::Supported);
    EXPECT_TRUE(isEnabled(c, Command::Fill));
    EXPECT_TRUE(c.solid()->supportLayers.empty());
}

TEST_F(ControllerTest, CompletePlansAFilledJobWithItsRaft) {
    openCube();
    c.complete();
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    EXPECT_EQ(c.solid()->layers.count(), 39);
    EXPECT_EQ(c.solid()->supportLayers.count(), 5);
    ASSERT_NE(c.currentLayer(), nullptr);
    EXPECT_EQ(c.currentLayer()->layerNumber, 1);
    EXPECT_FALSE(c.currentLayer()->contourPasses.empty());
    EXPECT_FALSE(c.currentLayer()->rasterPaths.empty());
}

TEST_F(ControllerTest, KindChangeAfterFillGoesBackToSlicedAndKeepsContours) {
    openCube();
    c.complete();
    c.selectKind(ProcessKind::Bioextruder);
    EXPECT_EQ(c.status().state, ProcessState::Sliced);
    EXPECT_EQ(c.solid()->supportLayers.count(), 5);
    for (const Layer& l : c.solid()->layers) {
        EXPECT_EQ(l.contours.count(), 1);
        EXPECT_TRUE(l.contourPasses.empty());
        EXPECT_TRUE(l.rasterPaths.empty());
        EXPECT_FALSE(l.filled);
    }
    c.selectKind(ProcessKind::SlsWinMark);
    EXPECT_TRUE(c.solid()->supportLayers.empty());
    const Layer* first = c.solid()->layers.front();
    EXPECT_EQ(first->params.contourWidth(), 0.3f);
    EXPECT_FALSE(first->params.continuousRaster());
    EXPECT_EQ(first->params.angleIncrement(), 0.0f);
}

TEST_F(ControllerTest, ClosingAsksToSaveOnlyAFilledProcess) {
    openCube();
    c.closeProcess();
    for (const auto& m : ui.messages)
        EXPECT_NE(m.buttons, MessageButtons::YesNo);
    EXPECT_EQ(c.solid(), nullptr);
    EXPECT_EQ(c.status().state, ProcessState::NoProcess);
    EXPECT_EQ(ui.title, "VEK");

    openCube();
    c.complete();
    ui.messages.clear();
    c.closeProcess();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front().buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.messages.front().caption, "Salvar?");
    EXPECT_EQ(c.currentLayer(), nullptr);
}

TEST_F(ControllerTest, FailedOpenKeepsTheOpenProcess) {
    openCube();
    c.complete();
    Solid* before = c.solid();
    const auto bad = dir.file("bad.stl");
    test::writeFile(bad, std::string(200, 'x'));
    ui.messages.clear();
    EXPECT_FALSE(c.openStlFile(bad.string()));
    EXPECT_EQ(c.solid(), before);
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("bad.stl"), std::string::npos);
}

TEST_F(ControllerTest, OpeningOverAFilledProcessOffersToSaveFirst) {
    openCube();
    c.complete();
    ui.messages.clear();
    ASSERT_TRUE(c.openStlFile(thin.string()));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front().buttons, MessageButtons::YesNo);
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    EXPECT_EQ(c.solid()->title, "thin.stl");
}

TEST_F(ControllerTest, NavigationWalksIntoTheRaftAndBackAndStopsAtBothEnds) {
    openCube();
    c.complete();
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        c.showLayerBelow();
        seen.push_back(c.currentLayer()->layerNumber);
    }
    EXPECT_EQ(seen, (std::vector<int>{-1, -2, -3, -4, -5, -5, -5}));
    EXPECT_EQ(c.currentLayer()->z, -1.016f);
    seen.clear();
    for (int i = 0; i < 6; ++i) {
        c.showLayerAbove();
        seen.push_back(c.currentLayer()->layerNumber);
    }
    EXPECT_EQ(seen, (std::vector<int>{-4, -3, -2, -1, 1, 2}));
    c.showLastLayer();
    EXPECT_EQ(c.currentLayer()->layerNumber, 39);
    c.showLayerAbove();
    EXPECT_EQ(c.currentLayer()->layerNumber, 39);
    c.showFirstLayer();
    EXPECT_EQ(c.currentLayer()->layerNumber, 1);
}

TEST_F(ControllerTest, HomeFromTheRaftThenPageUpStaysInThePart) {
    openCube();
    c.complete();
    c.showLayerBelow();
    c.showLayerBelow();
    c.showLastLayer();
    c.showLayerBelow();
    EXPECT_EQ(c.currentLayer()->layerNumber, 38);
}

TEST_F(ControllerTest, EveryLayerIsFilledOnceWhenFirstReached) {
    openCube();
    c.complete();
    std::vector<int> counts = passCounts();
    EXPECT_GT(counts[0], 0);
    for (std::size_t i = 1; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], 0);
    c.walkAllLayers();
    counts = passCounts();
    for (int n : counts)
        EXPECT_EQ(n, 1);
    for (int i = 0; i < 40; ++i)
        c.showLayerBelow();
    c.walkAllLayers();
    c.showFirstLayer();
    EXPECT_EQ(passCounts(), counts);
}

TEST_F(ControllerTest, NothingIsFilledBeforeTheFillCommand) {
    openCube();
    c.slice();
    c.showLastLayer();
    c.showLayerBelow();
    c.showFirstLayer();
    for (int n : passCounts())
        EXPECT_EQ(n, 0);
}

TEST_F(ControllerTest, ToolPositionRunsFromLayerToLayer) {
    openCube();
    c.solid()->optimisationMode = 1;
    c.complete();
    const Vertex afterFirst = c.toolPosition;
    EXPECT_TRUE(afterFirst.x != 0 || afterFirst.y != 0);
    c.showLayerAbove();
    const Layer* second = c.currentLayer();
    // The second layer's tour starts where the first ended: its first contour starts at
    // the contour vertex nearest to that point.
    const Contour* firstPass = nullptr;
    for (const Contour& p : second->contourPasses)
        if (p.sequenceNumber == 1) firstPass = &p;
    ASSERT_NE(firstPass, nullptr);
    float best = 1e9f;
    for (Vertex* v = firstPass->start; v != nullptr;
         v = v->next == firstPass->start ? nullptr : v->next)
        best = std::min(best, std::hypot(v->x - afterFirst.x, v->y - afterFirst.y));
    EXPECT_EQ(std::hypot(firstPass->start->x - afterFirst.x, firstPass->start->y - afterFirst.y),
              best);
}

TEST_F(ControllerTest, SupportWithoutLayersSaysSoAndChangesNothing) {
    ASSERT_TRUE(c.openStlFile(thin.string()));
    c.slice();
    EXPECT_TRUE(c.solid()->layers.empty());
    c.support();
    EXPECT_EQ(c.status().state, ProcessState::Sliced);
    EXPECT_TRUE(ui.saidText(messages::noLayersForSupport().text));
    EXPECT_TRUE(c.solid()->supportLayers.empty());
}

TEST_F(ControllerTest, RefusedThicknessLeavesTheProcessLoaded) {
    openCube();
    c.solid()->params.setLayerThickness(0.0f);
    c.complete();
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    EXPECT_TRUE(c.solid()->layers.empty());
}

TEST_F(ControllerTest, ARefusedSpacingIsShownOncePerCommandNotOncePerLayer) {
    openCube();
    c.solid()->params.setRasterGap(-1.0f);
    c.complete();
    ui.messages.clear();
    c.walkAllLayers();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, messages::invalidRasterSpacing(2, 0.508f - 1.0f).text);
    for (const Layer& l : c.solid()->layers)
        EXPECT_TRUE(l.rasterPaths.empty());
}

TEST_F(ControllerTest, NoViewedLayerIsLeftDangling) {
    openCube();
    c.complete();
    c.showLayerBelow();
    ASSERT_LT(c.currentLayer()->layerNumber, 0);
    c.selectKind(ProcessKind::SlsWinMark);
    ASSERT_NE(c.currentLayer(), nullptr);
    EXPECT_EQ(c.currentLayer()->layerNumber, 1);
    c.closeProcess();
    EXPECT_EQ(c.currentLayer(), nullptr);
}

TEST_F(ControllerTest, ExportWritesTheJobAndAppendsTheExtension) {
    openCube();
    ui.saveAnswer = dir.file("job").string();
    EXPECT_FALSE(c.exportJob());
    EXPECT_TRUE(ui.saveChoices.empty());
    c.complete();
    EXPECT_TRUE(c.exportJob());
    EXPECT_TRUE(std::filesystem::exists(dir.file("job.sml")));
    ASSERT_EQ(ui.saveChoices.size(), 1u);
    EXPECT_EQ(ui.saveChoices[0].filters,
              (std::vector<FileFilter>{{"SML Files(*.sml)", {"*.sml"}}}));
    EXPECT_TRUE(ui.saidText(messages::exportSuccess(ProcessKind::Fdm).text));
    EXPECT_EQ(ui.waitDepth, 0);
    for (int n : passCounts())
        EXPECT_EQ(n, 1);
}

TEST_F(ControllerTest, ExportFailureIsNeverReportedAsSuccess) {
    openCube();
    c.complete();
    for (ProcessKind kind :
         {ProcessKind::Fdm, ProcessKind::Bioextruder, ProcessKind::Kavon, ProcessKind::SlsHpgl}) {
        c.selectKind(kind);
        c.status().state = ProcessState::Supported;
        c.fill();
        ui.messages.clear();
        ui.saveAnswer = dir.file("missing/folder/job").string();
        EXPECT_FALSE(c.exportJob());
        EXPECT_FALSE(ui.saidText(messages::exportSuccess(kind).text));
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_NE(ui.messages.back().text.find("missing"), std::string::npos);
    }
}

TEST_F(ControllerTest, ExportOfFabAtHomeDoesNothingAndWinMarkNeedsItsSoftware) {
    c.selectKind(ProcessKind::FabAtHome);
    openCube();
    c.complete();
    EXPECT_FALSE(c.exportJob());
    EXPECT_TRUE(ui.saveChoices.empty());
    c.selectKind(ProcessKind::SlsWinMark);
    EXPECT_FALSE(isEnabled(c, Command::Support)); // and moves the process on
    EXPECT_TRUE(isEnabled(c, Command::Fill));
    c.fill();
    EXPECT_FALSE(c.exportJob());
    EXPECT_EQ(ui.markingDialogs, 1);
    EXPECT_TRUE(ui.saidText(messages::winMarkNotFound().text));
    EXPECT_TRUE(ui.saveChoices.empty());
}

// The files of a folder, by name.
std::vector<std::string> folderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ControllerTest, EveryKindRefusesToExportAPartWithoutLayersAlike) {
    for (ProcessKind kind : {ProcessKind::Fdm, ProcessKind::SlsHpgl, ProcessKind::SlsWinMark,
                             ProcessKind::Bioextruder, ProcessKind::Kavon}) {
        SCOPED_TRACE(static_cast<int>(kind));
        c.selectKind(kind);
        ASSERT_TRUE(c.openStlFile(thin.string()));
        ui.messages.clear();
        c.complete();
        EXPECT_TRUE(ui.saidText(
            messages::thinnerThanOneLayer(0.1f, c.solid()->params.layerThickness()).text));
        ui.saveAnswer = dir.file("empty-job").string();
        EXPECT_FALSE(c.exportJob());
        EXPECT_TRUE(ui.saidText(messages::nothingToExport().text));
        EXPECT_FALSE(ui.saidText(messages::exportSuccess(kind).text));
    }
    EXPECT_EQ(ui.markingDialogs, 0);
    EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"cube.stl", "thin.stl"}));
}

TEST_F(ControllerTest, ExportNeverWritesOverTheModel) {
    const auto link = dir.file("link.stl");
    std::filesystem::create_symlink(cube, link);
    const std::string before = test::readFile(cube);
    for (ProcessKind kind :
         {ProcessKind::Fdm, ProcessKind::Bioextruder, ProcessKind::Kavon, ProcessKind::SlsHpgl}) {
        for (const auto& chosen : {cube, link, dir.path() / "." / "cube.stl"}) {
            SCOPED_TRACE(chosen.string());
            c.selectKind(kind);
            openCube();
            c.complete();
            ui.messages.clear();
            ui.saveAnswer = chosen.string();
            EXPECT_FALSE(c.exportJob());
            EXPECT_TRUE(ui.saidText(messages::outputIsModel(chosen.string()).text));
            EXPECT_FALSE(ui.saidText(messages::exportSuccess(kind).text));
        }
    }
    EXPECT_EQ(test::readFile(cube), before);
}

TEST_F(ControllerTest, BioextruderDepositsANarrowStripOncePerLayer) {
    // 0.9 mm wide: the contour pass leaves no room for a raster, so every layer holds one
    // contour pass and no raster path. Two layers: two runs, each started once.
    const auto strip = dir.file("strip.stl");
    test::writeBoxStl(strip, 0, 0, 0, 0.9f, 10, 0.6f);
    c.selectKind(ProcessKind::Bioextruder);
    ASSERT_TRUE(c.openStlFile(strip.string()));
    c.complete();
    ASSERT_EQ(c.solid()->layers.count(), 2);
    ui.saveAnswer = dir.file("strip.prn").string();
    ASSERT_TRUE(c.exportJob());
    const std::string job = test::readFile(dir.file("strip.prn"));
    int starts = 0;
    for (std::size_t at = job.find("!MC1;W"); at != std::string::npos;
         at = job.find("!MC1;W", at + 1))
        ++starts;
    EXPECT_EQ(starts, 2);
    for (const Layer& layer : c.solid()->layers) {
        EXPECT_EQ(layer.contourPasses.count(), 1);
        EXPECT_TRUE(layer.rasterPaths.empty());
        EXPECT_TRUE(layer.filled);
    }
}

TEST_F(ControllerTest, HpglExportFillsNoLayerItDoesNotWrite) {
    // The stage writes nothing from the layers: a large part must not have every layer
    // filled and kept in memory for it.
    c.selectKind(ProcessKind::SlsHpgl);
    openCube();
    c.complete();
    ui.saveAnswer = dir.file("stage").string();
    ASSERT_TRUE(c.exportJob());
    EXPECT_EQ(std::filesystem::file_size(dir.file("stage.plt")), 0u);
    int filled = 0;
    for (const Layer& layer : c.solid()->layers)
        filled += layer.filled || !layer.rasterPaths.empty() ? 1 : 0;
    EXPECT_EQ(filled, 1); // the first layer, by the fill command
}

TEST(ControllerLang, ExportRefusalsFollowTheLanguage) {
    const bool english = language() == BuildLanguage::English;
    EXPECT_EQ(messages::nothingToExport().text, english
                                                    ? "nothing to export: the part has no layers"
                                                    : "nada a exportar: a peça não tem camadas");
    EXPECT_NE(messages::outputIsModel("/p/a.stl")
                  .text.find(english ? "the model itself" : "o próprio modelo"),
              std::string::npos);
    EXPECT_NE(messages::thinnerThanOneLayer(0.1f, 1e6f)
                  .text.find(english ? "thinner than one layer" : "mais fina que uma camada"),
              std::string::npos);
    EXPECT_EQ(messages::layersWithOpenContours(3).text,
              english ? "Open contours in 3 layer(s)." : "Contornos abertos em 3 camada(s).");
}

TEST(ControllerLang, TitleAndStatusPaneFollowTheLanguage) {
    test::TempDir dir;
    const auto cube = dir.file("cube.stl");
    test::writeBoxStl(cube, 0, 0, 0, 10, 10, 10);
    FakeUserInterface ui;
    ProcessController c(ui);
    ASSERT_TRUE(c.openStlFile(cube.string()));
    const bool en = language() == BuildLanguage::English;
    EXPECT_EQ(ui.title, en ? "VEK - FDM Module - cube.stl" : "VEK - Módulo FDM - cube.stl");
    EXPECT_EQ(statusPaneText(c), "");
    c.slice();
    EXPECT_EQ(statusPaneText(c), en ? "Slice: 1 of 39  Height: 0.254 of 10.000 [mm]"
                                    : "Fatia: 1 de 39  Altura: 0.254 de 10.000 [mm]");
}

} // namespace
} // namespace vek
