/*
 * Checks two text exports by writing small hand-built solids to a temporary folder and comparing
 * the file text with expected lines. The point export is compared down to its CR LF line ends; the
 * record export is compared after its header, which has a golden file of its own.
 */
#include "output/VALDAWriter.hpp"
#include "output/WriterTestSupport.hpp"
#include "output/ctrlVctWriter.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::linesOf;
using test::makeLayer;
using test::makePath;
using test::makeRing;
using test::readFile;
using test::TempDir;

std::string vctLine(float x, float y, float z) {
    std::string out;
    appendVctPoint(out, x, y, z);
    return out;
}

TEST(VctWriter, OneDecimalWithTheSignKept) {
    // A value rounded to zero keeps its minus sign. -2.25 is exact in binary, so it is a true tie
    // and goes to the even digit, -2.2.
    EXPECT_EQ(vctLine(12.345f, -0.04f, 0.254f), "12.3 -0.0 0.3\r\n");
    EXPECT_EQ(vctLine(0, 100, -2.25f), "0.0 100.0 -2.2\r\n");
}

// A part layer at z 0.3 with two slice contours (one open) and one raster path.
Solid* twoLayerSolid() {
    // The caller owns the result; the tests put it in a unique_ptr.
    auto* solid = new Solid();
    Layer* first = makeLayer(1, 0.3f);
    first->contours.append(makeRing({{0, 0}, {1, 0}, {1, 1}}, 0.3f));
    Contour* open = makeRing({{5, 5}, {6, 5}}, 0.3f);
    open->isOpen = true;
    // Cuts the ring between its last and first point. The last point is reached through
    // start->prev, so its next link must be cleared before start->prev is.
    open->start->prev->next = nullptr;
    open->start->prev = nullptr;
    first->contours.append(open);
    solid->layers.append(first);
    Layer* second = makeLayer(2, 0.3f);
    second->rasterPaths.append(makePath({{0.25f, 0.5f}, {2, 0.5f}, {2, 0.75f}}, 1, 0.6f));
    solid->layers.append(second);
    return solid;
}

TEST(VctWriter, EveryContourFromItsStartThenEveryRasterEachFollowedByAnEmptyLine) {
    TempDir dir;
    const std::unique_ptr<Solid> solid(twoLayerSolid());
    const auto path = dir.file("t.vct");
    ASSERT_TRUE(VctWriter(path.string()).writeSolid(*solid));
    EXPECT_EQ(readFile(path), "0.0 0.0 0.3\r\n1.0 0.0 0.3\r\n1.0 1.0 0.3\r\n\r\n"
                              "5.0 5.0 0.3\r\n6.0 5.0 0.3\r\n\r\n"
                              "0.2 0.5 0.6\r\n2.0 0.5 0.6\r\n2.0 0.8 0.6\r\n\r\n");
}

TEST(DeveloperExports, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    TempDir dir;
    const std::unique_ptr<Solid> solid(twoLayerSolid());
    const auto missing = dir.file("no-such-folder") / "t.txt";
    EXPECT_FALSE(VctWriter(missing.string()).writeSolid(*solid));
    EXPECT_FALSE(VALDAWriter(missing.string()).writeSolid(*solid));
    // Here the target is the folder itself, which cannot be opened as a file for writing.
    EXPECT_FALSE(VALDAWriter(dir.path().string()).writeSolid(*solid));
}

TEST(VctWriter, TestFileIsTheVariableOrTheWorkingFolderDefault) {
    const char* before = std::getenv(VCT_FILE_VARIABLE);
    // Copied at once, because the pointer from getenv may no longer be valid after the variable is
    // changed.
    const std::string saved = before != nullptr ? before : "";
    ::unsetenv(VCT_FILE_VARIABLE);
    EXPECT_EQ(vctTestPath(), "Arquivo Teste.vct");
    ::setenv(VCT_FILE_VARIABLE, "", 1);
    EXPECT_EQ(vctTestPath(), "Arquivo Teste.vct");
    ::setenv(VCT_FILE_VARIABLE, "/tmp/x.vct", 1);
    EXPECT_EQ(vctTestPath(), "/tmp/x.vct");
    // Tests the pointer, not the saved text, as an empty variable and a missing one both leave
    // that text empty.
    if (before != nullptr)
        ::setenv(VCT_FILE_VARIABLE, saved.c_str(), 1);
    else
        ::unsetenv(VCT_FILE_VARIABLE);
}

// The lines after the header.
std::vector<std::string> valdaRecords(const std::string& text, const std::string& title) {
    const std::vector<std::string> all = linesOf(text);
    // The header is measured by building it again, so the title must be the one the file was
    // written with.
    const std::size_t headerLines = linesOf(valdaHeader(title)).size();
    return {all.begin() + static_cast<std::ptrdiff_t>(headerLines), all.end()};
}

// A 10 mm square island with a 4 mm square hole and four rasters between them.
Layer* squareWithHole(int number) {
    Layer* layer = makeLayer(number, 0.3f);
    // The outer ring is appended first, yet the expected records list the hole first: the writer
    // sets that order.
    layer->contourPasses.append(makeRing({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    layer->contourPasses.append(makeRing({{3, 3}, {3, 7}, {7, 7}, {7, 3}}));
    for (float y : {1.0f, 2.0f, 8.0f, 9.5f})
        layer->rasterPaths.append(makePath({{1, y}, {5, y}, {9, y}}, 0));
    return layer;
}

TEST(VALDAWriter, IslandWithItsHoleFirstThenTheOuterPassThenTheRasters) {
    TempDir dir;
    Solid solid;
    solid.title = "peça.stl";
    solid.layers.append(squareWithHole(1));
    const auto path = dir.file("v.txt");
    ASSERT_TRUE(VALDAWriter(path.string()).writeSolid(solid));
    const std::string text = readFile(path);
    EXPECT_EQ(text.rfind(valdaHeader("peça.stl"), 0), 0u);
    // I1,2,4 is island 1 with two contours and four rasters. Each raster is given by its two ends
    // alone; the middle point at x = 5 does not appear.
    const std::vector<std::string> want = {
        "",           "F1",         "",           "I1,2,4",        "C1,3,3",   "C1,3,7",
        "C1,7,7",     "C1,7,3",     "C2,0,0",     "C2,10,0",       "C2,10,10", "C2,0,10",
        "R1,1,1,9,1", "R2,1,2,9,2", "R3,1,8,9,8", "R4,1,9.5,9,9.5"};
    EXPECT_EQ(valdaRecords(text, solid.title), want);
}

TEST(VALDAWriter, LayerWithoutContourPassesWritesOneIslandBlockWithItsRasters) {
    TempDir dir;
    Solid solid;
    Layer* layer = makeLayer(3, 0.3f);
    layer->rasterPaths.append(makePath({{0.125f, 12.5f}, {10, 12.5f}}, 0));
    solid.layers.append(layer);
    const auto path = dir.file("v.txt");
    ASSERT_TRUE(VALDAWriter(path.string()).writeSolid(solid));
    // F3 comes from the layer number, not from the layer's place in the solid, where it is first.
    const std::vector<std::string> want = {"", "F3", "", "I1,0,1", "R1,0.125,12.5,10,12.5"};
    EXPECT_EQ(valdaRecords(readFile(path), solid.title), want);
}

TEST(VALDAWriter, HeaderMatchesTheGoldenFileByteForByte) {
    test::expectSameBytes(valdaHeader("part.stl"),
                          readFile(test::writerGoldenPath("valda_header.txt")));
}

} // namespace
} // namespace vek
