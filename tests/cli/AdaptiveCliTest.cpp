/*
 * Runs the command line program on a small frustum and checks adaptive layers and EAIR through its
 * tab-separated layer table, its exported job and its error messages. Each test writes the model
 * to a fresh folder, runs the program and splits the output into cells with rows(), where row 0 is
 * the header and row i is layer i. The column numbers used depend on the options given, because
 * the adaptive and EAIR tables have columns that the uniform one lacks.
 */
#include "cli/RunProgram.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::cli;
using test::ProgramRun;

// A flat frustum, as ASCII STL: a 20 × 20 base and a 10 × 10 top 2 mm up; its sides lie 22°
// from the horizontal, so every adaptive FDM layer is thin.
const char* const FRUSTUM = R"(solid frustum
facet normal 0 0 0
outer loop
vertex 0 0 0
vertex 20 20 0
vertex 20 0 0
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 0 0 0
vertex 0 20 0
vertex 20 20 0
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 5 5 2
vertex 15 5 2
vertex 15 15 2
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 5 5 2
vertex 15 15 2
vertex 5 15 2
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 0 0 0
vertex 20 0 0
vertex 15 5 2
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 0 0 0
vertex 15 5 2
vertex 5 5 2
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 20 0 0
vertex 20 20 0
vertex 15 15 2
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 20 0 0
vertex 15 15 2
vertex 15 5 2
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 20 20 0
vertex 0 20 0
vertex 5 15 2
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 20 20 0
vertex 5 15 2
vertex 15 15 2
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 0 20 0
vertex 0 0 0
vertex 5 5 2
endloop
endfacet
facet normal 0 0 0
outer loop
vertex 0 20 0
vertex 5 5 2
vertex 5 15 2
endloop
endfacet
endsolid frustum
)";

// Splits the table into lines and then into cells at tabs. The final newline adds no extra row, so
// the size is the header plus the layers. An empty cell after a trailing tab is dropped, which
// would shorten that row.
std::vector<std::vector<std::string>> rows(const std::string& table) {
    std::vector<std::vector<std::string>> result;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, '\t'))
            cells.push_back(cell);
        result.push_back(cells);
    }
    return result;
}

class AdaptiveCliTest : public ::testing::Test {
  protected:
    void SetUp() override { test::writeFile(model, FRUSTUM); }
    // Must stay ahead of model, whose initialiser asks dir for a path.
    test::TempDir dir;
    std::filesystem::path model = dir.file("frustum.stl");
};

TEST_F(AdaptiveCliTest, AdaptiveLayersShowTheirOwnThickness) {
    const ProgramRun run = cli({"layers", model.string(), "--adaptive"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto table = rows(run.out);
    // The part is 2 high and each layer 0.1524 thick: 2 / 0.1524 is about 13.1, so 13 whole layers
    // fit, and the header makes 14 rows.
    ASSERT_EQ(table.size(), 14u);
    EXPECT_EQ(table[0],
              (std::vector<std::string>{"layer", "z", "thickness", "contours", "open", "area"}));
    // The first layer's z is its top, one thickness above the base. Cells are compared as text, so
    // the number of printed decimals counts too.
    EXPECT_EQ(table[1][1], "0.1524");
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_EQ(table[i][2], "0.1524");
}

TEST_F(AdaptiveCliTest, UniformLayersKeepTheirTable) {
    const ProgramRun run = cli({"layers", model.string(), "--fill"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // Only the header is checked: without adaptive layers or EAIR there must be no thickness and
    // no thick_rasters column.
    EXPECT_EQ(rows(run.out)[0], (std::vector<std::string>{"layer", "z", "contours", "open", "area",
                                                          "passes", "rasters", "raster_length"}));
}

TEST_F(AdaptiveCliTest, EairPutsAThickRasterOnTheUpperLayerOfEveryPair) {
    // The empty list runs plain EAIR. The other two show that neither the extra contour nor the
    // lack of rotation changes which layers get thick rasters.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, {"--eair-contour"}, {"--no-eair-rotate"}}) {
        std::vector<std::string> args = {"layers", model.string(), "--fill", "--eair"};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProgramRun run = cli(args);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const auto table = rows(run.out);
        ASSERT_EQ(table.size(), 14u);
        // These are the eight columns of the uniform filled table plus thickness, which moves
        // passes to index 6 and rasters to 7, and two more at the end.
        ASSERT_EQ(table[0].size(), 11u);
        EXPECT_EQ(table[0][9], "thick_rasters");
        for (std::size_t i = 1; i < table.size(); ++i) {
            // Layers pair up as 1-2, 3-4 and so on to 11-12, so the upper ones are the even
            // numbers from 2 to 12. Layer 13 has no partner and must get no thick raster.
            const bool upper = i % 2 == 0 && i < 13;
            EXPECT_EQ(table[i][9] != "0", upper) << "layer " << i;
            // With its own contour the thick region's loop is a pass of both layers of a pair.
            const bool contour = !extra.empty() && extra[0] == "--eair-contour" && i < 13;
            // With the extra contour, layers 1 to 12 have two passes, while the unpaired layer 13
            // keeps one.
            EXPECT_EQ(table[i][6], contour ? "2" : "1") << "layer " << i;
        }
    }
}

TEST_F(AdaptiveCliTest, AdaptiveWithoutEairMakesNoThickRaster) {
    const ProgramRun run = cli({"layers", model.string(), "--fill", "--adaptive"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto table = rows(run.out);
    // The thick_rasters column is present for adaptive layers too, so the cell can be read here,
    // but it must hold zero.
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_EQ(table[i][9], "0");
}

TEST_F(AdaptiveCliTest, EairJobWritesTheThickRasters) {
    const std::string job = dir.file("job.sml").string();
    const ProgramRun run = cli({"export", model.string(), "--eair", "-o", job});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    // The table must come from the same model and EAIR options as the export, since its counts are
    // what the job is measured against.
    const ProgramRun table = cli({"layers", model.string(), "--fill", "--eair"});
    int rasters = 0;
    const auto t = rows(table.out);
    for (std::size_t i = 1; i < t.size(); ++i)
        rasters += std::stoi(t[i][7]) + std::stoi(t[i][9]);
    const std::string text = test::readFile(job);
    int blocks = 0;
    // Each raster block carries this marker once, so the number of matches is the number of
    // blocks.
    for (std::size_t at = text.find("#Deposicao de raster "); at != std::string::npos;
         at = text.find("#Deposicao de raster ", at + 1))
        ++blocks;
    EXPECT_EQ(blocks, rasters);
}

TEST_F(AdaptiveCliTest, BadMethodOptionsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The first two cases name a process that cannot do what is asked; the last two give an EAIR
    // detail without EAIR itself. The last one also shows that --adaptive does not stand in for
    // --eair.
    const std::vector<Case> cases = {
        {{"--adaptive", "--process", "kavon"}, "--adaptive: the kavon process has no candidate"},
        {{"--eair", "--process", "fab-at-home"}, "--eair: the fab-at-home process has no"},
        {{"--eair-contour"}, "--eair-contour: needs --eair"},
        {{"--no-eair-rotate", "--adaptive"}, "--no-eair-rotate: needs --eair"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"layers", model.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = cli(args);
        // A refused option gives status 2 and a message on stderr, and no part of a table may
        // reach stdout.
        EXPECT_EQ(run.exitStatus, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

} // namespace
} // namespace vek
