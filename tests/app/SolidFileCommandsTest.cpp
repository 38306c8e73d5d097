/*
 * Drives a ProcessController through a FakeUserInterface and checks the STL, VALDA and VCT files
 * it writes, together with what the user would be told. Each test starts from a box of 10 by 10 by
 * 10 in a temporary folder; the test sets the path the save dialog will answer, calls a command,
 * then reads back the file or the recorded messages. The commands depend on the state left by
 * earlier ones, so the order of open, slice, support and fill calls matters.
 */
#include "FakeUserInterface.hpp"
#include "app/ProcessController.hpp"
#include "base/Messages.hpp"
#include "model/StlReader.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vek {
namespace {

using test::FakeUserInterface;
using test::readFile;

class SolidFileCommands : public ::testing::Test {
  protected:
    void SetUp() override { test::writeBoxStl(cube, 0, 0, 0, 10, 10, 10); }
    // A fatal assertion here leaves only this helper, not the test that called it, so a failed
    // open also shows up in the checks that follow.
    void openCube() { ASSERT_TRUE(c.openStlFile(cube.string()).isDone()); }

    // Declaration order matters: cube takes its path from dir, and the controller is built on ui,
    // so ui must come first and be destroyed last.
    test::TempDir dir;
    std::filesystem::path cube = dir.file("cube.stl");
    FakeUserInterface ui;
    ProcessController c{ui};
};

TEST_F(SolidFileCommands, SlicedCubeIsSavedAtItsOwnSizeInBothEncodings) {
    openCube();
    EXPECT_TRUE(c.slice().isDone());
    for (StlEncoding encoding : {StlEncoding::Binary, StlEncoding::Ascii}) {
        // The answer has no extension on purpose: the window title and the file read back must
        // both show that ".stl" was added.
        const auto saved = dir.file(encoding == StlEncoding::Binary ? "bin" : "ascii");
        ui.saveAnswer = saved.string();
        ASSERT_TRUE(c.saveStl(encoding));
        EXPECT_EQ(ui.title, "VEK - " + saved.filename().string() + ".stl");
        EXPECT_TRUE(ui.saidText(messages::stlSaved().text));
        Solid back;
        ASSERT_TRUE(loadStl(saved.string() + ".stl", back).ok());
        // Two triangles on each of the six faces make 12 facets.
        EXPECT_EQ(std::ssize(back.facets), 12);
        // Extents are compared rather than corners, so this holds the size and says nothing of the
        // position. The tolerance leaves room for rounding in the written coordinates.
        EXPECT_NEAR(back.box.maxX - back.box.minX, 10, 1e-4);
        EXPECT_NEAR(back.box.maxY - back.box.minY, 10, 1e-4);
        EXPECT_NEAR(back.box.maxZ - back.box.minZ, 10, 1e-4);
    }
    EXPECT_EQ(ui.saveChoices.back().filters,
              (std::vector<FileFilter>{{"STL Files(*.stl)", {"*.stl"}}}));
    EXPECT_EQ(ui.saveChoices.back().defaultExtension, "stl");
    EXPECT_EQ(c.solid()->path, cube.string()); // the solid keeps its own file
}

TEST_F(SolidFileCommands, UnwritableFilesAreReportedWithoutSuccessText) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    // The parent folders are never created, so opening the file for writing fails whichever
    // command tries it.
    const std::string missing = dir.file("missing/folder/out").string();
    ui.saveAnswer = missing;
    EXPECT_FALSE(c.saveStl(StlEncoding::Binary));
    EXPECT_FALSE(c.writeValdaFile());
    // The VCT export takes its path from this member, while the other two use the dialog's answer.
    c.vctPath = missing;
    EXPECT_FALSE(c.writeVctTest());
    EXPECT_FALSE(ui.saidText(messages::stlSaved().text));
    EXPECT_FALSE(ui.saidText(messages::valdaWritten().text));
    EXPECT_FALSE(ui.saidText(messages::vctCreated().text));
    // The failure text is the general message, a newline, the path with its added extension, and
    // the system's reason.
    EXPECT_TRUE(ui.saidText(messages::stlNotSaved().text + "\n" + missing +
                            ".stl: " + "No such file or directory"));
    // A failed write must still end the wait it began, or the count would stay above zero.
    EXPECT_EQ(ui.waitDepth, 0);
}

TEST_F(SolidFileCommands, DeveloperExportsNeedASolidAndTheVctAFilledProcess) {
    // With no solid open, both commands refuse silently: they return false and record no message.
    EXPECT_FALSE(c.writeValdaFile());
    EXPECT_FALSE(c.saveStl(StlEncoding::Ascii));
    EXPECT_TRUE(ui.messages.empty());
    openCube();
    EXPECT_TRUE(c.slice().isDone());
    c.vctPath = dir.file("t.vct").string();
    // Slicing alone is not enough; the same call succeeds below once support and fill have run.
    EXPECT_FALSE(c.writeVctTest());
    EXPECT_TRUE(c.support().isDone());
    EXPECT_TRUE(c.fill().isDone());
    ASSERT_TRUE(c.writeVctTest());
    EXPECT_FALSE(readFile(c.vctPath).empty());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, messages::vctCreated().text);
    EXPECT_EQ(ui.messages.back().caption, "");
}

TEST_F(SolidFileCommands, ValdaAsksFirstAndWritesEveryLayer) {
    openCube();
    EXPECT_TRUE(c.complete().isDone());
    ui.saveAnswer = dir.file("valda").string();
    ASSERT_TRUE(c.writeValdaFile());
    EXPECT_EQ(ui.messages.back().text, messages::valdaWritten().text);
    EXPECT_EQ(ui.saveChoices.back().defaultExtension, "txt");
    const std::string text = readFile(dir.file("valda.txt"));
    const int layers = c.solid()->layers.count();
    int fLines = 0;
    // Counts the lines that begin with F, one for each layer. The search resumes one character
    // past the last match, so no match is counted twice.
    for (std::size_t at = text.find("\r\nF"); at != std::string::npos;
         at = text.find("\r\nF", at + 1))
        ++fLines;
    EXPECT_EQ(fLines, layers);
    EXPECT_NE(text.find("\r\nI1,1,"), std::string::npos);
    // Every layer was planned, and the view is back on the first layer.
    for (const Layer& layer : c.solid()->layers)
        EXPECT_FALSE(layer.rasterPaths.empty());
    EXPECT_EQ(c.currentLayer()->layerNumber, 1);
}

} // namespace
} // namespace vek
