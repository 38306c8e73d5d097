/*
 * Builds small solids by hand, writes them as job files in a temporary folder and checks the text,
 * either whole against a golden file or by the lines that start with a given command. goldenDate
 * replaces the system clock, so the text depends on the solid, the path and the language alone.
 * The last two tests call the exit point functions directly, without a job.
 */
#include "WriterTestSupport.hpp"

#include "base/Language.hpp"
#include "base/Messages.hpp"
#include "base/Solid.hpp"
#include "output/ExitPoint.hpp"
#include "output/SmlJob.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::expectSameBytes;
using test::linesOf;
using test::makeLayer;
using test::makeNumberedRing;
using test::makePath;
using test::readFile;
using test::TempDir;

// Gives Monday 5 January 2004, 09:03:07, as tm_year counts from 1900. Nothing here derives the
// weekday, so tm_wday has to be changed together with the date.
std::tm goldenDate() {
    std::tm t{};
    t.tm_wday = 1;
    t.tm_mon = 0;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 3;
    t.tm_sec = 7;
    t.tm_year = 104;
    return t;
}

// Five raft layers under a 2 × 2 mm block of two layers 0.254 mm thick (class 2), with
// contour roads 0.5 mm wide (width index 8) and raster roads 0.88 mm wide (index 23).
// The lowest raft layer holds two support paths listed against their order; the second
// part layer holds a thick raster (number 0), a contour entered at another corner and a
// raster whose last segment has zero length.
std::unique_ptr<Solid> raftAndBlock() {
    auto solid = std::make_unique<Solid>();
    const std::vector<std::pair<float, float>> alongX = {{-1, -1}, {4, -1}};
    const std::vector<std::pair<float, float>> alongY = {{-1, -1}, {-1, 4}};
    for (int i = 1; i <= 5; ++i) { // listed top first: -1 … -5
        Layer* support = makeLayer(-i, 0.254f);
        // Number 2 is appended before number 1, so writing the paths in list order instead of by
        // number would show up in the golden file.
        if (i == 5) {
            support->supportPaths.append(makePath({{4, 0}, {-1, 0}}, 2));
            support->supportPaths.append(makePath(alongX, 1));
        } else {
            support->supportPaths.append(makePath(i % 2 == 1 ? alongX : alongY, 1));
        }
        solid->supportLayers.append(support);
    }
    Layer* first = makeLayer(1, 0.254f, 0.5f, 0.88f);
    first->contourPasses.append(
        makeNumberedRing({{0.5f, 0.5f}, {2.5f, 0.5f}, {2.5f, 2.5f}, {0.5f, 2.5f}}, 1));
    first->rasterPaths.append(makePath({{2, 1.5f}, {1, 1.5f}, {1, 2}}, 3));
    first->rasterPaths.append(makePath({{1, 1}, {2, 1}}, 2));
    solid->layers.append(first);
    Layer* second = makeLayer(2, 0.254f, 0.5f, 0.88f);
    second->contourPasses.append(
        makeNumberedRing({{2.5f, 2.5f}, {0.5f, 2.5f}, {0.5f, 0.5f}, {2.5f, 0.5f}}, 1));
    second->rasterPaths.append(makePath({{1, 2}, {2, 2}, {2, 2}}, 2));
    // Number 0 sorts ahead of the contour's 1, so this raster comes first in its layer although it
    // sits in a separate list.
    second->crossRasterPaths.append(makePath({{1.25f, 0.75f}, {1.25f, 2.25f}}, 0));
    solid->layers.append(second);
    return solid;
}

// Each call uses a new SmlJob, so counters start afresh and a test may call this twice on one
// solid. The check is EXPECT_TRUE because the fatal ASSERT macros cannot be used in a function
// that returns a value.
std::string jobText(const Solid& solid) {
    TempDir dir;
    const std::string path = dir.file("job.sml").string();
    SmlJob job(path, goldenDate);
    EXPECT_TRUE(job.generateJob(solid));
    return readFile(path);
}

// Keeps matches in file order, duplicates included. rfind with position 0 matches at the start of
// the line alone, so "PD" does not pick up "#PD.08".
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : linesOf(text))
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// The golden file holds a placeholder for the path, because the header names the file and the
// folder is temporary. It also holds the Portuguese tip comments, which are exchanged when the
// build language is English.
TEST(SmlJobLang, RaftAndBlockMatchGolden) {
    TempDir dir;
    const std::string path = dir.file("block.sml").string();
    auto solid = raftAndBlock();
    SmlJob job(path, goldenDate);
    ASSERT_TRUE(job.generateJob(*solid));

    std::string expected = readFile(test::writerGoldenPath("fdm_block.sml"));
    expected = test::replaced(expected, "@FILE@", path);
    if (language() == BuildLanguage::English) {
        expected = test::replaced(expected, "XD131; #Troca bico para suporte",
                                  "XD131; #Change beak for support");
        expected = test::replaced(expected, "XD129; #Troca bico para main",
                                  "XD129; #Change beak for main");
    }
    expectSameBytes(readFile(path), expected);
}

// The text is dropped, as only the effect on the solid counts. The raft is listed top first but
// built from the bottom up, and the list must still read -1 to -5 after the job.
TEST(SmlJob, SupportLayersKeepTheirOrder) {
    auto solid = raftAndBlock();
    jobText(*solid);
    int expected = -1;
    for (const Layer& layer : solid->supportLayers)
        EXPECT_EQ(layer.layerNumber, expected--);
}

// The vertices lie 1 mm apart, so 299 mm of travel stay below the 1524 mm limit and the vertex
// count brings on the break, at the 198th vertex, x = 197. The remaining 102 vertices are too few
// for a second one.
TEST(SmlJob, LongRasterIsBrokenAndTheBreakVertexWrittenTwice) {
    auto solid = std::make_unique<Solid>();
    Layer* layer = makeLayer(1, 0.254f);
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 300; ++i)
        points.emplace_back(static_cast<float>(i), 0.0f);
    layer->rasterPaths.append(makePath(points, 1));
    solid->layers.append(layer);

    const std::vector<std::string> lines = linesOf(jobText(*solid));
    const auto brk = std::find(lines.begin(), lines.end(), "#BREAK");
    ASSERT_NE(brk, lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "#BREAK"), 1);
    // 197 mm from the first vertex: 197 / 0.0254 = 7755.9.
    EXPECT_EQ(*(brk - 1), "MA7755,0;");
    // The deposition is closed and opened again around the break, and the break vertex is repeated
    // so that the new run starts where the old one stopped.
    const std::vector<std::string> block(brk + 1, brk + 6);
    EXPECT_EQ(block,
              (std::vector<std::string>{"EC;", "VM3;", "WA.4;", "AS1;VM4;BC;", "MA7755,0;"}));
    // The path's own MA lines: head, 300 vertices, the repeated one, and the exit move.
    EXPECT_EQ(linesStartingWith(jobText(*solid), "MA").size(), 1u + 1u + 300u + 1u + 1u);
}

// Sorted by number, 1 to 5 are contour, raster, raster, contour, raster. The captions count each
// kind by itself, so number 4 is "contorno 2 de 2", while XD209 numbers all five blocks in one
// run.
TEST(SmlJob, BlocksFollowTheSequenceNumbersWithTheirOwnCounters) {
    auto solid = std::make_unique<Solid>();
    Layer* layer = makeLayer(1, 0.254f);
    layer->contourPasses.append(makeNumberedRing({{0, 0}, {3, 0}, {3, 3}, {0, 3}}, 4));
    layer->contourPasses.append(makeNumberedRing({{1, 1}, {2, 1}, {2, 2}, {1, 2}}, 1));
    layer->rasterPaths.append(makePath({{0, 0}, {1, 0}}, 5));
    layer->rasterPaths.append(makePath({{0, 1}, {1, 1}}, 2));
    layer->rasterPaths.append(makePath({{0, 2}, {1, 2}}, 3));
    solid->layers.append(layer);

    EXPECT_EQ(
        linesStartingWith(jobText(*solid), "#Deposicao"),
        (std::vector<std::string>{"#Deposicao de contorno 1 de 2", "#Deposicao de raster 1 de 3",
                                  "#Deposicao de raster 2 de 3", "#Deposicao de contorno 2 de 2",
                                  "#Deposicao de raster 3 de 3"}));
    EXPECT_EQ(linesStartingWith(jobText(*solid), "XD209;"),
              (std::vector<std::string>{"XD209;VS100,1;", "XD209;VS100,2;", "XD209;VS100,3;",
                                        "XD209;VS100,4;", "XD209;VS100,5;"}));
}

// Both layers are 0.254 mm thick; the raster numbered 0 raises the whole first layer, contour
// included, to class 3. The rows come as raster 0, contour 1, raster 2, then the next layer's
// contour, which has to fall back to class 2.
TEST(SmlJob, ThickRasterClassHoldsForItsLayerOnly) {
    auto solid = std::make_unique<Solid>();
    Layer* thick = makeLayer(1, 0.254f);
    thick->contourPasses.append(makeNumberedRing({{0, 0}, {3, 0}, {3, 3}, {0, 3}}, 1));
    thick->rasterPaths.append(makePath({{0, 1}, {1, 1}}, 2));
    thick->crossRasterPaths.append(makePath({{0, 2}, {1, 2}}, 0));
    solid->layers.append(thick);
    Layer* next = makeLayer(2, 0.254f);
    next->contourPasses.append(makeNumberedRing({{0, 0}, {3, 0}, {3, 3}, {0, 3}}, 1));
    solid->layers.append(next);

    // Width index 8 throughout: class 3 rows for the thick layer, class 2 above it.
    EXPECT_EQ(linesStartingWith(jobText(*solid), "PD"),
              (std::vector<std::string>{"PD.08,79;MM;MM0,25;MM60,128;MM-74,171;",
                                        "PD.08,79;MM;MM0,25;MM60,128;MM-72,171;",
                                        "PD.08,79;MM;MM0,25;MM60,128;MM-74,171;",
                                        "PD.07,79;MM;MM0,21;MM60,104;MM-63,165;"}));
}

// The class is carried from layer to layer, so the order of the thicknesses matters. 0.3 gives
// class 3, which 0.278 and 0.216 keep because each sits on a limit; 0.2 drops to class 1, which
// 0.165 keeps in the same way; 0.1 gives class 0.
TEST(SmlJob, ThicknessOnALimitKeepsTheClassOfTheLayerBelow) {
    auto solid = std::make_unique<Solid>();
    for (float t : {0.3f, 0.278f, 0.216f, 0.2f, 0.165f, 0.1f}) {
        Layer* layer = makeLayer(solid->layers.count() + 1, t);
        layer->contourPasses.append(makeNumberedRing({{0, 0}, {3, 0}, {3, 3}, {0, 3}}, 1));
        solid->layers.append(layer);
    }
    const std::string text = jobText(*solid);
    // Contour rows of width index 8 by class: 3, 3, 3, 1, 1, 0; layer Z steps alike.
    EXPECT_EQ(
        linesStartingWith(text, "PD"),
        (std::vector<std::string>{
            "PD.08,79;MM;MM0,25;MM60,128;MM-72,171;", "PD.08,79;MM;MM0,25;MM60,128;MM-72,171;",
            "PD.08,79;MM;MM0,25;MM60,128;MM-72,171;", "PD.06,79;MM;MM0,15;MM60,88;MM-57,159;",
            "PD.06,79;MM;MM0,15;MM60,88;MM-57,159;", "PD.06,79;MM;MM0,15;MM60,90;MM-58,159;"}));
    // Drops the MZ moves that are not layer steps by their fixed values. A layer step equal to one
    // of these would vanish from the list as well.
    std::vector<std::string> steps;
    for (const std::string& line : linesStartingWith(text, "MZ"))
        if (line != "MZ-52;" && line != "MZ52;" && line != "MZ100;" && line != "MZ400;" &&
            line != "MZ1200;")
            steps.push_back(line);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"MZ24;", "MZ24;", "MZ24;", "MZ14;", "MZ14;", "MZ12;"}));
}

// The sixth raft layer has no row of its own and takes the last one again. Of the nine PD lines, 0
// is the purge, 1 to 5 are rows 0 to 4, and 6 is the repeated row 4 compared below.
TEST(SmlJob, RaftBeyondFiveLayersReusesTheTopRowAndChangesTipOnce) {
    auto solid = std::make_unique<Solid>();
    for (int i = 1; i <= 6; ++i) {
        Layer* support = makeLayer(-i, 0.254f);
        support->supportPaths.append(makePath({{0, 0}, {1, 0}}, 1));
        solid->supportLayers.append(support);
    }
    Layer* part = makeLayer(1, 0.254f);
    part->contourPasses.append(makeNumberedRing({{0, 0}, {3, 0}, {3, 3}, {0, 3}}, 1));
    solid->layers.append(part);

    const std::string text = jobText(*solid);
    const std::vector<std::string> pd = linesStartingWith(text, "PD");
    // purge, raft rows 0..4, row 4 again, purge, the part's contour.
    ASSERT_EQ(pd.size(), 9u);
    EXPECT_EQ(pd[6], "PD.07,79;MM;MM0,21;MM60,112;MM-66,165;");
    EXPECT_EQ(linesStartingWith(text, "XD131;").size(), 1u);
    ASSERT_EQ(linesStartingWith(text, "XD129;").size(), 1u);
    const std::vector<std::string> lines = linesOf(text);
    // The change to the main tip has to fall between the last raft layer and the first part layer.
    // Captions count on from raft to part, so after six raft layers the part begins at n_7.
    const auto toMain = std::find_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("XD129;", 0) == 0; });
    const auto partLayer = std::find(lines.begin(), lines.end(), "#Camada da peca n_7");
    EXPECT_LT(toMain, partLayer);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "#Camada de suporte n_6") < toMain, true);
}

// Seven layers are more than the five raft rows, so the layer count alone must not bring in raft
// handling. SR1000 opens the purge, so a job without a tip change must not purge either.
TEST(SmlJob, PartWithoutRaftHasNoTipChange) {
    auto solid = std::make_unique<Solid>();
    for (int i = 1; i <= 7; ++i) {
        Layer* layer = makeLayer(i, 0.254f);
        layer->contourPasses.append(makeNumberedRing({{0, 0}, {3, 0}, {3, 3}, {0, 3}}, 1));
        solid->layers.append(layer);
    }
    const std::string text = jobText(*solid);
    EXPECT_TRUE(linesStartingWith(text, "XD129;").empty());
    EXPECT_TRUE(linesStartingWith(text, "XD131;").empty());
    EXPECT_TRUE(linesStartingWith(text, "SR1000;").empty());
}

// What a machine cares about in a whole job: every deposition opened is closed before
// the next one, the path numbers run on, the layers rise one by one and every move stays
// inside the part's box grown by the exit offset.
TEST(SmlJob, WholeJobReadsBackConsistently) {
    auto solid = raftAndBlock();
    for (int n = 3; n <= 12; ++n) {
        Layer* layer = makeLayer(n, 0.254f, 0.5f, 0.5f);
        layer->contourPasses.append(
            makeNumberedRing({{0.5f, 0.5f}, {2.5f, 0.5f}, {2.5f, 2.5f}, {0.5f, 2.5f}}, 1));
        for (int r = 0; r < 4; ++r) {
            const float y = 0.75f + 0.4f * static_cast<float>(r);
            layer->rasterPaths.append(makePath({{0.75f, y}, {2.25f, y}}, r + 2));
        }
        solid->layers.append(layer);
    }
    const std::vector<std::string> lines = linesOf(jobText(*solid));
    bool depositing = false;
    int pathNumber = 0;
    int layerNumber = 0;
    // The lowest move is the exit from a raft path ending at (4, -1), 2 mm to its right at y = -3.
    // That is -118.1, cut to -118, and one unit of margin gives -119; the upper bound is 196 + 1 =
    // 197.
    const int lo = static_cast<int>(-3.0 / 0.0254) - 1;
    const int hi = static_cast<int>(5.0 / 0.0254) + 1;
    for (const std::string& line : lines) {
        // Matching by prefix brings the purge into the check too: its opening line has a comment
        // behind the same commands, and its closing line goes on with VM3.
        if (line.rfind("AS1;VM4;BC;", 0) == 0) {
            EXPECT_FALSE(depositing);
            depositing = true;
        } else if (line.rfind("EC;", 0) == 0) {
            EXPECT_TRUE(depositing);
            depositing = false;
        } else if (line.rfind("XD209;VS100,", 0) == 0) {
            EXPECT_EQ(line, "XD209;VS100," + std::to_string(++pathNumber) + ";");
        } else if (line.rfind("#Camada", 0) == 0) {
            EXPECT_EQ(line.substr(line.find("n_") + 2), std::to_string(++layerNumber));
        } else if (line.rfind("MA", 0) == 0 && line != "MA1799,500;") {
            // MA1799,500 is a fixed position far outside the box, so it is left out of the range
            // check. sscanf stops after the second number, so an exit mark behind it does not
            // matter.
            int x = 0, y = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "MA%d,%d", &x, &y), 2) << line;
            EXPECT_TRUE(x >= lo && x <= hi && y >= lo && y <= hi) << line;
        }
    }
    EXPECT_FALSE(depositing);
    EXPECT_EQ(layerNumber, 5 + 12);
    EXPECT_EQ(lines.back(), "XD211;");
}

// The parent folder does not exist and must not be created. text() has to join the message and the
// detail with a line break.
TEST(SmlJobLang, UnopenableFileGivesOneErrorAndNoFile) {
    TempDir dir;
    const std::filesystem::path path = dir.path() / "no-such-folder" / "job.sml";
    auto solid = raftAndBlock();
    SmlJob job(path.string());
    const WriteResult result = job.generateJob(*solid);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message.text, messages::writeProblem().text);
    EXPECT_NE(result.detail.find(path.string()), std::string::npos);
    EXPECT_EQ(result.text(), messages::writeProblem().text + "\n" + result.detail);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SmlJob, WriteFailureIsNotReportedAsSuccess) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto solid = raftAndBlock();
    SmlJob job("/dev/full");
    EXPECT_FALSE(job.generateJob(*solid));
}

struct ExitCase {
    const char* name;
    std::vector<std::pair<float, float>> points;
    float x, y;
};

// With (dx, dy) as the unit heading of the last segment that has a length, the exit is the end
// point plus 2 * (dy, -dx). From (0, 0) to (3, 4) the heading is (0.6, 0.8), which gives (3 + 1.6,
// 4 - 1.2) = (4.6, 2.8). Without such a segment there is no heading, and the point stays where it
// is.
TEST(SmlExitPoint, PathsLeaveTwoMillimetresToTheRight) {
    const std::vector<ExitCase> cases = {
        {"along +x", {{1, 1}, {2, 1}}, 2, -1},
        {"along -x", {{4, 0}, {-1, 0}}, -1, 2},
        {"along +y", {{-1, -1}, {-1, 4}}, 1, 4},
        {"diagonal", {{0, 0}, {3, 4}}, 3 + 2 * 4 / 5.0f, 4 - 2 * 3 / 5.0f},
        {"zero-length last segment", {{1, 2}, {2, 2}, {2, 2}}, 2, 0},
        {"several zero-length segments", {{0, 0}, {0, 1}, {0, 1}, {0, 1}}, 2, 1},
        {"a single vertex exits where it is", {{5, 6}}, 5, 6},
        {"all vertices on one spot", {{5, 6}, {5, 6}, {5, 6}}, 5, 6},
    };
    for (const ExitCase& c : cases) {
        std::unique_ptr<Path> path(makePath(c.points, 1));
        const Vertex exit = pathExitPoint(*path);
        EXPECT_FLOAT_EQ(exit.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(exit.y, c.y) << c.name;
    }
}

// The closing segment, last vertex to first, gives the heading, and the exit again lies 2 mm to
// its right. The counter-clockwise square closes downwards to (0.5, 0.5), so right is -x and the
// exit is (-1.5, 0.5). When the closing segment has no length the one before it is used: (3, 3) to
// (0, 0) gives about (-1.414, 1.414).
TEST(SmlExitPoint, ContoursLeaveFromTheirStart) {
    const std::vector<ExitCase> cases = {
        {"counter-clockwise square: outwards",
         {{0.5f, 0.5f}, {2.5f, 0.5f}, {2.5f, 2.5f}, {0.5f, 2.5f}},
         -1.5f,
         0.5f},
        {"clockwise square: inwards", {{0, 0}, {0, 3}, {3, 3}, {3, 0}}, 0, 2},
        {"closing segment of zero length",
         {{0, 0}, {3, 0}, {3, 3}, {0, 0}},
         -1.41421354f,
         1.41421354f},
        {"every vertex on one spot", {{1, 1}, {1, 1}, {1, 1}}, 1, 1},
    };
    for (const ExitCase& c : cases) {
        std::unique_ptr<Contour> contour(makeNumberedRing(c.points, 1));
        const Vertex exit = contourExitPoint(*contour);
        EXPECT_FLOAT_EQ(exit.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(exit.y, c.y) << c.name;
    }
}

} // namespace
} // namespace vek
