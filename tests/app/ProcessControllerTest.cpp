/*
 * Drives a ProcessController through a job, from opening an STL file through slice, support and
 * fill to export, and checks state, layers and messages on the way. A scripted FakeUserInterface
 * takes the place of the dialogs: a test sets its answers first, calls the controller and then
 * reads what was shown. The states build on each other, Loaded, Sliced, Supported, Filled, and
 * complete() goes through them in one call. Filling is lazy: a layer is filled when it is first
 * viewed, or by planAllLayers(), so several tests count passes before and after a walk.
 */
#include "app/ProcessController.hpp"
#include "FakeUserInterface.hpp"
#include "app/CommandRules.hpp"
#include "app/MarkingDialogModel.hpp"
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

// gtest builds a new fixture object for each test, so no state, viewed layer or message carries
// over from one test to the next.
class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The numbers are two opposite corners: x 5 to 15, y -3 to 7, z 2 to 12. The cube is 10 mm
        // each way but off the origin, so a test can see it being moved. The thin plate is 0.1 mm
        // high, less than one layer of 0.254 mm, so slicing it gives no layers.
        test::writeBoxStl(cube, 5, -3, 2, 15, 7, 12);
        test::writeBoxStl(thin, 0, 0, 0, 10, 10, 0.1f);
    }

    // A failing ASSERT_TRUE returns only from this helper; the test that called it goes on,
    // without the cube.
    void openCube() { ASSERT_TRUE(c.openStlFile(cube.string()).isDone()); }

    // One entry per layer of the part, from layer 1 up. Raft layers live in supportLayers and are
    // not counted. An entry of 0 means that the layer has no contour pass yet. A solid must be
    // open.
    std::vector<int> passCounts() {
        std::vector<int> counts;
        for (const Layer& l : c.solid()->layers)
            counts.push_back(l.contourPasses.count());
        return counts;
    }

    // The order of the members matters: both paths are made from dir, and c is built on ui.
    // Destruction runs the other way, so the controller goes before the interface it was given,
    // and the folder goes last.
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
    // Opening moves the solid to the origin: x 5 to 15 now starts at 0, and z 2 to 12 now ends at
    // 10.
    EXPECT_EQ(c.solid()->box.minX, 0.0f);
    EXPECT_EQ(c.solid()->box.maxZ, 10.0f);
    EXPECT_TRUE(ui.saidText(messages::fileLoaded().text));
    EXPECT_EQ(ui.waitDepth, 0);
}

// Which planning commands are enabled after each step of an FDM job.
TEST_F(ControllerTest, EnableRulesFollowTheStates) {
    // This order gives the columns of the expected vectors below: slice, adaptive slice, complete,
    // eair, support, fill, export, save. A command added here changes every one of them.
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
    // A loaded FDM solid offers the four commands that start the planning. Once it is sliced they
    // are all off and only support is on, then only fill, then export and save together. Each step
    // opens the next one and closes its own command.
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true, false, false, false, false}));
    EXPECT_TRUE(c.slice().isDone());
    EXPECT_EQ(enabled(),
              (std::vector<bool>{false, false, false, false, true, false, false, false}));
    EXPECT_TRUE(c.support().isDone());
    EXPECT_EQ(enabled(),
              (std::vector<bool>{false, false, false, false, false, true, false, false}));
    EXPECT_TRUE(c.fill().isDone());
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false, false, false, true, true}));
    // In a filled FDM job the command for the HPGL kind is off, although selectKind() itself still
    // accepts a change then, as later tests show.
    EXPECT_FALSE(isEnabled(c, Command::KindSlsHpgl));
    EXPECT_TRUE(isChecked(c, Command::KindFdm));
}

// Those kinds have no support step: the slice command itself moves them on, and asking
// whether a command is enabled changes nothing.
TEST_F(ControllerTest, OtherKindsReachFillWithoutSupport) {
    // The kind is chosen before the slice because it decides the state that slice() ends in:
    // Sliced for FDM, Supported for a kind without a support step.
    c.selectKind(ProcessKind::Bioextruder);
    openCube();
    EXPECT_TRUE(c.slice().isDone());
    EXPECT_EQ(c.status().state, ProcessState::Supported);
    EXPECT_FALSE(isEnabled(c, Command::Support));
    EXPECT_TRUE(isEnabled(c, Command::Fill));
    EXPECT_TRUE(c.solid()->supportLayers.empty());
}

// With the default thickness the 10 mm cube gets 39 layers: 39 x 0.254 = 9.906, and a 40th would
// lie at 10.16, above the top. The 5 raft layers are in a list of their own and do not add to the
// 39. The passes are checked on the viewed layer alone, since the others are not filled yet.
TEST_F(ControllerTest, CompletePlansAFilledJobWithItsRaft) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    EXPECT_EQ(c.solid()->layers.count(), 39);
    EXPECT_EQ(c.solid()->supportLayers.count(), 5);
    ASSERT_NE(c.currentLayer(), nullptr);
    EXPECT_EQ(c.currentLayer()->layerNumber, 1);
    EXPECT_FALSE(c.currentLayer()->contourPasses.empty());
    EXPECT_FALSE(c.currentLayer()->rasterPaths.empty());
}

// Choosing a kind drops the fill but keeps the slices, even when it is the kind already set, as in
// the first selectKind() here. How far the state falls back depends on the new kind: FDM returns
// to Sliced and has to plan its support again.
TEST_F(ControllerTest, KindChangeAfterFillGoesBackToSlicedAndKeepsContours) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    c.selectKind(ProcessKind::Fdm);
    EXPECT_EQ(c.status().state, ProcessState::Sliced);
    EXPECT_TRUE(c.support().isDone());
    EXPECT_TRUE(c.fill().isDone());
    // A kind without a support step goes back to just before the fill.
    c.selectKind(ProcessKind::Bioextruder);
    EXPECT_EQ(c.status().state, ProcessState::Supported);
    EXPECT_TRUE(isEnabled(c, Command::Fill));
    // Support has been planned twice by now, by complete() and by support(), yet the count is 5
    // and not 10: a new raft replaces the old one. Bioextruder leaves the raft in place; the
    // change to SlsWinMark further down removes it.
    EXPECT_EQ(c.solid()->supportLayers.count(), 5);
    // The contours come from slicing and stay, one per layer for a cube. Passes, raster paths and
    // the filled flag belong to the fill and have to go together, so that the next fill starts
    // afresh.
    for (const Layer& l : c.solid()->layers) {
        EXPECT_EQ(l.contours.count(), 1);
        EXPECT_TRUE(l.contourPasses.empty());
        EXPECT_TRUE(l.rasterPaths.empty());
        EXPECT_FALSE(l.filled);
    }
    c.selectKind(ProcessKind::SlsWinMark);
    EXPECT_TRUE(c.solid()->supportLayers.empty());
    // The settings of the new kind reach layers that were sliced under another one: a contour
    // width of 0.3, no continuous raster and no turn from layer to layer.
    const Layer* first = c.solid()->layers.front();
    EXPECT_EQ(first->params.contourWidth(), 0.3f);
    EXPECT_FALSE(first->params.continuousRaster());
    EXPECT_EQ(first->params.angleIncrement(), 0.0f);
}

TEST_F(ControllerTest, ClosingAsksToSaveOnlyAFilledProcess) {
    openCube();
    c.closeProcess();
    // Goes through all the messages, because opening the file has already added its own and the
    // question could stand anywhere among them.
    for (const auto& m : ui.messages)
        EXPECT_NE(m.buttons, MessageButtons::YesNo);
    EXPECT_EQ(c.solid(), nullptr);
    EXPECT_EQ(c.status().state, ProcessState::NoProcess);
    EXPECT_EQ(ui.title, "VEK");

    openCube();
    EXPECT_TRUE(c.complete().isDone());
    // Drops the messages of opening and planning, so that front() is the first thing
    // closeProcess() shows: the question has to come before the solid is gone.
    ui.messages.clear();
    c.closeProcess();
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front().buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.messages.front().caption, "Salvar?");
    EXPECT_EQ(c.currentLayer(), nullptr);
}

TEST_F(ControllerTest, FailedOpenKeepsTheOpenProcess) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    // Holds the address and not a copy, so the comparison below shows that the controller still
    // has the very same solid.
    Solid* before = c.solid();
    const auto bad = dir.file("bad.stl");
    // As a binary STL this file has room for the 84 bytes of header and count, but the count, four
    // bytes of x, asks for far more triangles than 200 bytes can hold. As text it lacks the
    // opening word solid.
    test::writeFile(bad, std::string(200, 'x'));
    ui.messages.clear();
    EXPECT_FALSE(c.openStlFile(bad.string()).isDone());
    EXPECT_EQ(c.solid(), before);
    EXPECT_EQ(c.status().state, ProcessState::Filled);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("bad.stl"), std::string::npos);
}

TEST_F(ControllerTest, OpeningOverAFilledProcessOffersToSaveFirst) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    ui.messages.clear();
    ASSERT_TRUE(c.openStlFile(thin.string()).isDone());
    // The first message has to be the question, asked while the filled job is still open; whatever
    // the new file brings up comes after it.
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.front().buttons, MessageButtons::YesNo);
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    EXPECT_EQ(c.solid()->title, "thin.stl");
}

// The raft is numbered downwards from -1 and there is no layer 0, so the step below layer 1 is -1
// and the step above -1 is 1. Of the seven steps down, five reach -5 and the last two stay there.
TEST_F(ControllerTest, NavigationWalksIntoTheRaftAndBackAndStopsAtBothEnds) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        c.showLayerBelow();
        seen.push_back(c.currentLayer()->layerNumber);
    }
    EXPECT_EQ(seen, (std::vector<int>{-1, -2, -3, -4, -5, -5, -5}));
    // 1.016 is 4 x 0.254: the fifth raft layer lies four thicknesses below zero.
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

// Two steps down put the view at -2, in the raft. showLastLayer() has to leave the raft's list as
// well as go to layer 39; otherwise the next step down would start from the wrong list and not
// give 38.
TEST_F(ControllerTest, HomeFromTheRaftThenPageUpStaysInThePart) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    c.showLayerBelow();
    c.showLayerBelow();
    c.showLastLayer();
    c.showLayerBelow();
    EXPECT_EQ(c.currentLayer()->layerNumber, 38);
}

// complete() fills the viewed layer alone and planAllLayers() the remaining 38. The 40 steps down
// then end in the raft, and the second planAllLayers() meets only filled layers, so no count may
// change.
TEST_F(ControllerTest, EveryLayerIsFilledOnceWhenFirstReached) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    std::vector<int> counts = passCounts();
    EXPECT_GT(counts[0], 0);
    for (std::size_t i = 1; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], 0);
    EXPECT_TRUE(c.planAllLayers().isDone());
    counts = passCounts();
    for (int n : counts)
        EXPECT_EQ(n, 1);
    for (int i = 0; i < 40; ++i)
        c.showLayerBelow();
    EXPECT_TRUE(c.planAllLayers().isDone());
    c.showFirstLayer();
    EXPECT_EQ(passCounts(), counts);
}

// Viewing a layer fills it only in a filled process. Here the state is Sliced, so the view moves
// and every count stays 0.
TEST_F(ControllerTest, NothingIsFilledBeforeTheFillCommand) {
    openCube();
    EXPECT_TRUE(c.slice().isDone());
    c.showLastLayer();
    c.showLayerBelow();
    c.showFirstLayer();
    for (int n : passCounts())
        EXPECT_EQ(n, 0);
}

TEST_F(ControllerTest, ToolPositionRunsFromLayerToLayer) {
    openCube();
    // The mode has to be set between these two calls: it needs an open solid, and layer 1 is
    // toured as soon as complete() fills it.
    ASSERT_TRUE(c.setOptimisationMode(OptimisationMode::Full).isDone());
    EXPECT_TRUE(c.complete().isDone());
    // A copy, because filling layer 2 moves toolPosition on.
    const Vertex afterFirst = c.toolPosition;
    EXPECT_TRUE(afterFirst.x != 0 || afterFirst.y != 0);
    c.showLayerAbove();
    const Layer* second = c.currentLayer();
    // The second layer's tour starts where the first ended: its first contour starts at
    // the contour vertex nearest to that point.
    const Contour* firstPass = nullptr;
    // The first pass of the tour is found by its sequence number, which starts at 1, so the test
    // does not depend on the order of the list.
    for (const Contour& p : second->contourPasses)
        if (p.sequenceNumber == 1) firstPass = &p;
    ASSERT_NE(firstPass, nullptr);
    // Goes round the ring of vertices once: when the next one is the start again, the loop gets a
    // null pointer and ends. Both distances come from the same calculation on the same stored
    // values, so they can be compared without a tolerance.
    float best = 1e9f;
    for (Vertex* v = firstPass->start; v != nullptr;
         v = v->next == firstPass->start ? nullptr : v->next)
        best = std::min(best, std::hypot(v->x - afterFirst.x, v->y - afterFirst.y));
    EXPECT_EQ(std::hypot(firstPass->start->x - afterFirst.x, firstPass->start->y - afterFirst.y),
              best);
}

// slice() succeeds on a part too thin for a layer and still moves the state to Sliced; support()
// is the step that refuses. The refusal is returned and shown with the same text, and the state
// stays where it was.
TEST_F(ControllerTest, SupportWithoutLayersSaysSoAndChangesNothing) {
    ASSERT_TRUE(c.openStlFile(thin.string()).isDone());
    EXPECT_TRUE(c.slice().isDone());
    EXPECT_TRUE(c.solid()->layers.empty());
    const Outcome support = c.support();
    EXPECT_TRUE(support.isRefused());
    EXPECT_EQ(support.message(), messages::noLayersForSupport().text);
    EXPECT_EQ(c.status().state, ProcessState::Sliced);
    EXPECT_TRUE(ui.saidText(messages::noLayersForSupport().text));
    EXPECT_TRUE(c.solid()->supportLayers.empty());
}

// setProcessParameters() accepts a thickness of 0; the refusal comes from complete(), before any
// layer is made, so the state has to remain Loaded.
TEST_F(ControllerTest, RefusedThicknessLeavesTheProcessLoaded) {
    openCube();
    ASSERT_TRUE(c.setProcessParameters({.layerThickness = 0.0f}).isDone());
    const Outcome refused = c.complete();
    EXPECT_TRUE(refused.isRefused());
    EXPECT_TRUE(ui.saidText(refused.message()));
    EXPECT_EQ(c.status().state, ProcessState::Loaded);
    EXPECT_TRUE(c.solid()->layers.empty());
}

// Raster lines lie one raster width plus the gap apart: 0.508 - 1.0 = -0.492, which cannot be
// used. complete() has already tried layer 1. planAllLayers() meets the same problem on layers 2
// to 39 but shows a single message, with the number 2 of the first layer it meets.
TEST_F(ControllerTest, ARefusedSpacingIsShownOncePerCommandNotOncePerLayer) {
    openCube();
    ASSERT_TRUE(c.setProcessParameters({.rasterGap = -1.0f}).isDone());
    EXPECT_TRUE(c.complete().isDone());
    ui.messages.clear();
    EXPECT_TRUE(c.planAllLayers().isDone());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, messages::invalidRasterSpacing(2, 0.508f - 1.0f).text);
    for (const Layer& l : c.solid()->layers)
        EXPECT_TRUE(l.rasterPaths.empty());
}

TEST_F(ControllerTest, NoViewedLayerIsLeftDangling) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    // The view goes into the raft first, because the change to SlsWinMark removes the raft. The
    // controller then has to bring the view back to layer 1, or currentLayer() would point to a
    // layer that is gone.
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
    // With nothing filled, exportJob() ends before it asks for a file name, so no save dialog is
    // recorded.
    EXPECT_EQ(c.exportJob().kind(), Outcome::Kind::NothingToDo);
    EXPECT_TRUE(ui.saveChoices.empty());
    EXPECT_TRUE(c.complete().isDone());
    EXPECT_TRUE(c.exportJob().isDone());
    EXPECT_TRUE(std::filesystem::exists(dir.file("job.sml")));
    ASSERT_EQ(ui.saveChoices.size(), 1u);
    EXPECT_EQ(ui.saveChoices[0].filters,
              (std::vector<FileFilter>{{"SML Files(*.sml)", {"*.sml"}}}));
    EXPECT_TRUE(ui.saidText(messages::exportSuccess(ProcessKind::Fdm).text));
    EXPECT_EQ(ui.waitDepth, 0);
    // Only layer 1 was filled before the export, so exportJob() has filled the others itself, each
    // of them once.
    for (int n : passCounts())
        EXPECT_EQ(n, 1);
}

TEST_F(ControllerTest, ExportFailureIsNeverReportedAsSuccess) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    for (ProcessKind kind :
         {ProcessKind::Fdm, ProcessKind::Bioextruder, ProcessKind::Kavon, ProcessKind::SlsHpgl}) {
        c.selectKind(kind);
        // Choosing FDM sets the state back to Sliced, one step short of the fill. Writing
        // Supported through the reference that status() returns lets the same loop body serve all
        // four kinds.
        c.status().state = ProcessState::Supported;
        EXPECT_TRUE(c.fill().isDone());
        ui.messages.clear();
        // The folder does not exist, so no file can be created in it. The last message shown must
        // name the path and be the same text that the outcome carries.
        ui.saveAnswer = dir.file("missing/folder/job").string();
        const Outcome exported = c.exportJob();
        EXPECT_TRUE(exported.isRefused());
        EXPECT_FALSE(ui.saidText(messages::exportSuccess(kind).text));
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_NE(ui.messages.back().text.find("missing"), std::string::npos);
        EXPECT_EQ(exported.message(), ui.messages.back().text);
    }
}

TEST_F(ControllerTest, ExportOfFabAtHomeDoesNothingAndWinMarkNeedsItsSoftware) {
    c.selectKind(ProcessKind::FabAtHome);
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    EXPECT_EQ(c.exportJob().kind(), Outcome::Kind::NothingToDo);
    EXPECT_TRUE(ui.saveChoices.empty());
    c.selectKind(ProcessKind::SlsWinMark);
    EXPECT_FALSE(isEnabled(c, Command::Support));
    EXPECT_TRUE(isEnabled(c, Command::Fill));
    // The job was filled as FabAtHome, but the change of kind took it back to Supported, so it
    // needs a new fill before it can be exported.
    EXPECT_TRUE(c.fill().isDone());
    const Outcome exported = c.exportJob();
    EXPECT_TRUE(exported.isRefused());
    EXPECT_EQ(exported.message(), messages::winMarkNotFound().text);
    // WinMark output goes through the marking dialog and not to a chosen file: the dialog is
    // called once and no save name is asked for.
    EXPECT_EQ(ui.markingDialogs, 1);
    EXPECT_TRUE(ui.saidText(messages::winMarkNotFound().text));
    EXPECT_TRUE(ui.saveChoices.empty());
}

// The files of a folder, by name.
std::vector<std::string> folderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory_iterator gives its entries in no fixed order; sorting makes the result
    // comparable with a written list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ControllerTest, EveryKindRefusesToExportAPartWithoutLayersAlike) {
    for (ProcessKind kind : {ProcessKind::Fdm, ProcessKind::SlsHpgl, ProcessKind::SlsWinMark,
                             ProcessKind::Bioextruder, ProcessKind::Kavon}) {
        SCOPED_TRACE(static_cast<int>(kind));
        c.selectKind(kind);
        ASSERT_TRUE(c.openStlFile(thin.string()).isDone());
        ui.messages.clear();
        // FDM stops at the support step; the other kinds have none and fill nothing.
        const Outcome completed = c.complete();
        EXPECT_EQ(completed.isRefused(), kind == ProcessKind::Fdm);
        EXPECT_TRUE(ui.saidText(
            messages::thinnerThanOneLayer(0.1f, c.solid()->params.layerThickness()).text));
        ui.saveAnswer = dir.file("empty-job").string();
        EXPECT_EQ(c.exportJob().message(), messages::nothingToExport().text);
        EXPECT_TRUE(ui.saidText(messages::nothingToExport().text));
        EXPECT_FALSE(ui.saidText(messages::exportSuccess(kind).text));
    }
    // Both checks cover the whole loop: SlsWinMark never got as far as its dialog, and no kind
    // left a file behind, not even an empty one.
    EXPECT_EQ(ui.markingDialogs, 0);
    EXPECT_EQ(folderNames(dir.path()), (std::vector<std::string>{"cube.stl", "thin.stl"}));
}

TEST_F(ControllerTest, ExportNeverWritesOverTheModel) {
    const auto link = dir.file("link.stl");
    std::filesystem::create_symlink(cube, link);
    const std::string before = test::readFile(cube);
    for (ProcessKind kind :
         {ProcessKind::Fdm, ProcessKind::Bioextruder, ProcessKind::Kavon, ProcessKind::SlsHpgl}) {
        // Three spellings of one file: its own path, a symbolic link to it and a path with a dot
        // in the middle. Comparing strings would catch only the first, so the check has to find
        // out which file a path leads to. With four kinds this makes twelve exports.
        for (const auto& chosen : {cube, link, dir.path() / "." / "cube.stl"}) {
            SCOPED_TRACE(chosen.string());
            c.selectKind(kind);
            openCube();
            EXPECT_TRUE(c.complete().isDone());
            ui.messages.clear();
            ui.saveAnswer = chosen.string();
            EXPECT_FALSE(c.exportJob().isDone());
            EXPECT_TRUE(ui.saidText(messages::outputIsModel(chosen.string()).text));
            EXPECT_FALSE(ui.saidText(messages::exportSuccess(kind).text));
        }
    }
    // The bytes are compared too, because a model cut short before the refusal would still give
    // the right messages.
    EXPECT_EQ(test::readFile(cube), before);
}

TEST_F(ControllerTest, BioextruderDepositsANarrowStripOncePerLayer) {
    // 0.9 mm wide: the contour pass leaves no room for a raster, so every layer holds one
    // contour pass and no raster path. Two layers: two runs, each started once.
    const auto strip = dir.file("strip.stl");
    test::writeBoxStl(strip, 0, 0, 0, 0.9f, 10, 0.6f);
    c.selectKind(ProcessKind::Bioextruder);
    ASSERT_TRUE(c.openStlFile(strip.string()).isDone());
    EXPECT_TRUE(c.complete().isDone());
    ASSERT_EQ(c.solid()->layers.count(), 2);
    ui.saveAnswer = dir.file("strip.prn").string();
    ASSERT_TRUE(c.exportJob().isDone());
    const std::string job = test::readFile(dir.file("strip.prn"));
    int starts = 0;
    // The search goes on from at + 1; from at itself it would find the same match again and never
    // end.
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
    EXPECT_TRUE(c.complete().isDone());
    ui.saveAnswer = dir.file("stage").string();
    ASSERT_TRUE(c.exportJob().isDone());
    // file_size() throws when there is no such file, so this line also checks that .plt was added
    // to the chosen name.
    EXPECT_EQ(std::filesystem::file_size(dir.file("stage.plt")), 0u);
    int filled = 0;
    // The condition groups as (filled or has raster paths) ? 1 : 0, so a layer for which both hold
    // still counts once.
    for (const Layer& layer : c.solid()->layers)
        filled += layer.filled || !layer.rasterPaths.empty() ? 1 : 0;
    EXPECT_EQ(filled, 1); // the first layer, by the fill command
}

// planAllLayers keeps the order of a walk up the stack with the navigation commands: the
// tool position runs through the same tours and ends at the same point.
TEST_F(ControllerTest, PlanningAllLayersFollowsTheWalkUpTheStack) {
    // The second controller has an interface of its own, so both jobs start from the same state
    // and share no tool position.
    FakeUserInterface walkUi;
    ProcessController walked(walkUi);
    for (ProcessController* p : {&c, &walked}) {
        ASSERT_TRUE(p->openStlFile(cube.string()).isDone());
        ASSERT_TRUE(p->setOptimisationMode(OptimisationMode::Partial).isDone());
        ASSERT_TRUE(p->complete().isDone());
    }
    EXPECT_TRUE(c.planAllLayers().isDone());
    walked.showFirstLayer();
    // One step more than needed: 38 steps lead from layer 1 to layer 39, and the last one stays
    // there.
    for (int i = 0; i < walked.solid()->layers.count(); ++i)
        walked.showLayerAbove();
    EXPECT_EQ(c.toolPosition.x, walked.toolPosition.x);
    EXPECT_EQ(c.toolPosition.y, walked.toolPosition.y);
    EXPECT_EQ(c.currentLayer()->layerNumber, 1);
    // Collects where each pass starts, layer by layer. Equal end points alone would not show equal
    // tours, since two different tours can end at the same place.
    auto starts = [](const ProcessController& p) {
        std::vector<std::pair<float, float>> points;
        for (const Layer& l : p.solid()->layers)
            for (const Contour& pass : l.contourPasses)
                points.emplace_back(pass.start->x, pass.start->y);
        return points;
    };
    EXPECT_EQ(starts(c), starts(walked));
}

TEST_F(ControllerTest, ALayerIsPlannedOnceAndOnlyInAFilledProcess) {
    openCube();
    EXPECT_TRUE(c.slice().isDone());
    // The reference stays usable through support() and fill(), which work on the sliced layers in
    // place.
    Layer& top = *c.solid()->layers.back();
    EXPECT_FALSE(c.needsPlanning(top));
    c.planLayer(top);
    EXPECT_TRUE(top.contourPasses.empty());
    EXPECT_TRUE(c.support().isDone());
    EXPECT_TRUE(c.fill().isDone());
    EXPECT_TRUE(c.needsPlanning(top));
    c.planLayer(top);
    EXPECT_TRUE(top.filled);
    const int passes = top.contourPasses.count();
    const Vertex after = c.toolPosition;
    // Reaches the same layer in three more ways: planned directly, viewed as the last layer, and
    // returned to from layer 38. None of them may add a pass.
    c.planLayer(top);
    c.showLastLayer();
    c.showLayerBelow();
    c.showLayerAbove();
    EXPECT_EQ(top.contourPasses.count(), passes);
    EXPECT_EQ(c.toolPosition.x, after.x);
    EXPECT_EQ(c.toolPosition.y, after.y);
}

// The viewed layer is the view's own: walking a layer list by its cursor elsewhere leaves it
// where it was.
TEST_F(ControllerTest, WalkingTheLayerListDoesNotMoveTheView) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    c.showLayerAbove();
    ASSERT_EQ(c.currentLayer()->layerNumber, 2);
    CursorList<Layer>& layers = c.solid()->layers;
    Layer* layer = nullptr;
    // The list was taken by reference, so this loop runs the cursor inside the solid's own list to
    // its end. The body is empty because only the moved cursor matters: a view that relied on it
    // would now be lost.
    layers.reset();
    while (layers.next(layer)) {
    }
    EXPECT_EQ(c.currentLayer()->layerNumber, 2);
    c.showLayerAbove();
    EXPECT_EQ(c.currentLayer()->layerNumber, 3);
    c.showLayerBelow();
    c.showLayerBelow();
    EXPECT_EQ(c.currentLayer()->layerNumber, 1);
    EXPECT_FALSE(c.viewingSupportLayers());
}

TEST_F(ControllerTest, DialogOperationsNeedAnOpenSolidAndShrinkageWaitsForNoSlicing) {
    // Without a solid the three calls give NothingToDo and not a refusal.
    EXPECT_EQ(c.setProcessParameters({.layerThickness = 0.5f}).kind(), Outcome::Kind::NothingToDo);
    EXPECT_EQ(c.setShrinkage({1, 1, 1}).kind(), Outcome::Kind::NothingToDo);
    EXPECT_EQ(c.setOptimisationMode(OptimisationMode::Full).kind(), Outcome::Kind::NothingToDo);
    openCube();
    ASSERT_TRUE(c.setProcessParameters({.layerThickness = 0.5f, .doubleSupport = true}).isDone());
    ASSERT_TRUE(c.setShrinkage({1, 1, 2}).isDone());
    EXPECT_TRUE(c.slice().isDone());
    // 39 x 0.5 = 19.5; a layer that would lie right on the top at 20 is not made.
    EXPECT_EQ(c.solid()->layers.back()->z, 19.5f); // 20 mm high after the shrinkage
    EXPECT_TRUE(c.solid()->doubleSupport);
    // The layers were cut from the solid at its shrinkage-corrected size, so a factor changed now
    // would no longer match them. It is refused and the old value of 2 stays.
    const Outcome late = c.setShrinkage({1, 1, 1});
    EXPECT_TRUE(late.isRefused());
    EXPECT_TRUE(ui.saidText(late.message()));
    EXPECT_EQ(c.solid()->shrinkZ, 2.0f);
}

// The marking dialog reads the solid and moves the viewed layer through its model.
TEST_F(ControllerTest, TheMarkingDialogImportsTheViewedLayerAndMovesIt) {
    c.selectKind(ProcessKind::SlsWinMark);
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    ui.markingReachable = true;
    std::vector<int> imported;
    // Runs inside exportJob(), while the dialog is open. Layer 2 has raster paths as soon as it is
    // shown: a move through the model fills a layer just as a move of the controller's view does.
    ui.onMarkingDialog = [&](MarkingDialogModel& model) {
        EXPECT_EQ(model.title(), "cube.stl");
        EXPECT_EQ(&model.solid(), c.solid());
        imported.push_back(model.viewedLayer()->layerNumber);
        model.showLayerAbove();
        imported.push_back(model.viewedLayer()->layerNumber);
        EXPECT_FALSE(model.viewedLayer()->rasterPaths.empty());
        model.showLayerBelow();
        imported.push_back(model.viewedLayer()->layerNumber);
    };
    EXPECT_TRUE(c.exportJob().isDone());
    EXPECT_EQ(imported, (std::vector<int>{1, 2, 1}));
}

// language() tells which language the build uses, so each build compares its own half of every
// pair of texts.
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
    ASSERT_TRUE(c.openStlFile(cube.string()).isDone());
    const bool en = language() == BuildLanguage::English;
    EXPECT_EQ(ui.title, en ? "VEK - FDM Module - cube.stl" : "VEK - Módulo FDM - cube.stl");
    // The pane is empty while there is no layer to describe. After slicing it gives the number and
    // height of the viewed layer; layer 1 lies one thickness up, at 0.254, and not at 0.
    EXPECT_EQ(statusPaneText(c), "");
    EXPECT_TRUE(c.slice().isDone());
    EXPECT_EQ(statusPaneText(c), en ? "Slice: 1 of 39  Height: 0.254 of 10.000 [mm]"
                                    : "Fatia: 1 de 39  Altura: 0.254 de 10.000 [mm]");
}

} // namespace
} // namespace vek
