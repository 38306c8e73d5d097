/*
 * Runs the layers verb of the command-line program as a child process and compares its exit
 * status, table and messages with expected text. Models are boxes built in memory: box makes the
 * triangles, asciiStl turns them into text, and the fixture's model writes that text to a
 * temporary folder and returns the path for the arguments. Tables are compared whole, so a change
 * in a column, a rounding or the number of rows fails a test.
 */
#include "cli/RunProgram.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vek {
namespace {

using test::cli;
using test::ProgramRun;

struct P {
    float x, y, z;
};
using Triangle = std::array<P, 3>;

// Normals are written as zero, so only the order of a triangle's vertices tells outside from
// inside. An empty list still gives the solid and endsolid lines.
std::string asciiStl(const std::vector<Triangle>& triangles) {
    std::string text = "solid test\n";
    char line[128];
    for (const Triangle& t : triangles) {
        text += "facet normal 0 0 0\nouter loop\n";
        for (const P& p : t) {
            std::snprintf(line, sizeof line, "vertex %g %g %g\n", static_cast<double>(p.x),
                          static_cast<double>(p.y), static_cast<double>(p.z));
            text += line;
        }
        text += "endloop\nendfacet\n";
    }
    return text + "endsolid test\n";
}

// A box from the origin to (sx, sy, top), its walls split into bands at `levels` (rising,
// from 0 to top). `openBand` ≥ 0 leaves out one wall triangle in that band.
std::vector<Triangle> box(float sx, float sy, std::vector<float> levels, int openBand = -1) {
    // Counter-clockwise seen from above; with the vertex order used below, this turns the walls
    // outwards.
    const std::pair<float, float> corner[] = {{0, 0}, {sx, 0}, {sx, sy}, {0, sy}};
    std::vector<Triangle> t;
    // Levels {0, 1, 2} give two bands, 0 to 1 and 1 to 2. The list must not be empty, since its
    // last value is read as the top.
    for (std::size_t b = 0; b + 1 < levels.size(); ++b) {
        const float z0 = levels[b], z1 = levels[b + 1];
        for (int i = 0; i < 4; ++i) {
            const auto [x0, y0] = corner[i];
            const auto [x1, y1] = corner[(i + 1) % 4];
            // Only the wall on y = 0 can lose its lower triangle. The default of -1 matches no
            // band, so the box comes out closed.
            if (!(i == 0 && static_cast<int>(b) == openBand))
                t.push_back({P{x0, y0, z0}, P{x1, y1, z0}, P{x1, y1, z1}});
            t.push_back({P{x0, y0, z0}, P{x1, y1, z1}, P{x0, y0, z1}});
        }
    }
    const float top = levels.back();
    t.push_back({P{0, 0, top}, P{sx, 0, top}, P{sx, sy, top}});
    t.push_back({P{0, 0, top}, P{sx, sy, top}, P{0, sy, top}});
    // The bottom is wound the opposite way to the top so that it faces down. Both caps use just
    // the four corners, so they meet the walls whatever the levels are.
    t.push_back({P{0, 0, 0}, P{sx, sy, 0}, P{sx, 0, 0}});
    t.push_back({P{0, 0, 0}, P{0, sy, 0}, P{sx, sy, 0}});
    return t;
}

// GoogleTest builds a new fixture for each test, so two tests can both write cube.stl without
// sharing a folder.
class LayersCommand : public ::testing::Test {
  protected:
    std::string model(const std::string& name, const std::vector<Triangle>& triangles) {
        const auto path = dir_.file(name);
        test::writeFile(path, asciiStl(triangles));
        return path.string();
    }

  private:
    test::TempDir dir_;
};

TEST_F(LayersCommand, PrintsOneRowPerLayer) {
    const std::string cube = model("cube.stl", box(2, 2, {0, 2}));
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Planes lie at multiples of the thickness, strictly below the top. The 2 mm cube gets seven
    // at 0.254 mm, since 7 × 0.254 = 1.778 but 8 × 0.254 = 2.032, and three at 0.5 mm, since the
    // fourth would lie on the top itself. The default area is (2 × 1.007)² = 4.0562; the last case
    // halves x and z, giving 1 × 2 = 2.
    const std::vector<Case> cases = {
        // FDM defaults: 0.254 mm layers below the top; x and y scaled by 1.007.
        {{"layers", cube},
         "layer\tz\tcontours\topen\tarea\n"
         "1\t0.2540\t1\t0\t4.0562\n"
         "2\t0.5080\t1\t0\t4.0562\n"
         "3\t0.7620\t1\t0\t4.0562\n"
         "4\t1.0160\t1\t0\t4.0562\n"
         "5\t1.2700\t1\t0\t4.0562\n"
         "6\t1.5240\t1\t0\t4.0562\n"
         "7\t1.7780\t1\t0\t4.0562\n"},
        {{"layers", cube, "--shrink", "1,1,1", "--thickness", "0.5"},
         "layer\tz\tcontours\topen\tarea\n"
         "1\t0.5000\t1\t0\t4.0000\n"
         "2\t1.0000\t1\t0\t4.0000\n"
         "3\t1.5000\t1\t0\t4.0000\n"},
        // z is scaled too: a 1 mm stack at the kind's 0.254 mm.
        {{"layers", cube, "--process", "sls-hpgl", "--shrink", "0.5,1,0.5"},
         "layer\tz\tcontours\topen\tarea\n"
         "1\t0.2540\t1\t0\t2.0000\n"
         "2\t0.5080\t1\t0\t2.0000\n"
         "3\t0.7620\t1\t0\t2.0000\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = cli(c.args);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(LayersCommand, CavityCountsAsAHoleInTheArea) {
    std::vector<Triangle> solid = box(4, 4, {0, 2});
    // The cavity is moved to span 1 to 3 in x and y and 0.5 to 1.5 in z. Each t is a copy, so it
    // can be changed in place.
    for (Triangle t : box(2, 2, {0, 1})) {
        for (P& p : t)
            p = {p.x + 1, p.y + 1, p.z + 0.5f};
        std::swap(t[1], t[2]); // facing inwards
        solid.push_back(t);
    }
    const ProgramRun run =
        cli({"layers", model("hollow.stl", solid), "--shrink", "1,1,1", "--thickness", "0.5"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The area is 4 × 4 less 2 × 2, which is 12. The first and last planes lie exactly on the
    // cavity's floor and ceiling and must still count it.
    EXPECT_EQ(run.out, "layer\tz\tcontours\topen\tarea\n"
                       "1\t0.5000\t2\t0\t12.0000\n"
                       "2\t1.0000\t2\t0\t12.0000\n"
                       "3\t1.5000\t2\t0\t12.0000\n");
}

TEST_F(LayersCommand, OpenSurfaceIsReportedOnStderrWithItsLayerAndTheTableStillPrinted) {
    // The wall misses a triangle between 1 and 2 mm: layers 4 to 7 are open, each said
    // with where its open chain ends; the layers around them are classified all the same.
    const std::string open = model("open.stl", box(2, 2, {0, 1, 2}, 1));
    const ProgramRun run = cli({"--lang", "en", "layers", open, "--shrink", "1,1,1"});
    // Open contours only warn; the run still succeeds.
    EXPECT_EQ(run.exitStatus, 0);
    // Each open layer is named, and once at the end how many layers are affected.
    EXPECT_EQ(
        run.err,
        "vek-cli layers: layer 4: Contours were found open! [Slice: 4] [x: 2.0000, y: 0.0000]\n"
        "vek-cli layers: layer 5: Contours were found open! [Slice: 5] [x: 2.0000, y: 0.0000]\n"
        "vek-cli layers: layer 6: Contours were found open! [Slice: 6] [x: 2.0000, y: 0.0000]\n"
        "vek-cli layers: layer 7: Contours were found open! [Slice: 7] [x: 2.0000, y: 0.0000]\n"
        "vek-cli layers: Warning: Open contours in 4 layer(s).\n");
    // At 1.016 mm the triangle left in that wall covers only x from 0 to about 0.03, so the chain
    // stops short of x = 2. An open layer still counts as one contour but adds no area.
    EXPECT_EQ(run.out, "layer\tz\tcontours\topen\tarea\n"
                       "1\t0.2540\t1\t0\t4.0000\n"
                       "2\t0.5080\t1\t0\t4.0000\n"
                       "3\t0.7620\t1\t0\t4.0000\n"
                       "4\t1.0160\t1\t1\t0.0000\n"
                       "5\t1.2700\t1\t1\t0.0000\n"
                       "6\t1.5240\t1\t1\t0.0000\n"
                       "7\t1.7780\t1\t1\t0.0000\n");
}

TEST_F(LayersCommand, TooLargeSolidIsSaidOnStderrAndStillSliced) {
    const std::string wide = model("wide.stl", box(300, 10, {0, 1}));
    const ProgramRun pt = cli({"layers", wide, "--lang", "pt", "--thickness", "0.4"});
    EXPECT_EQ(pt.exitStatus, 0);
    EXPECT_EQ(pt.err, "vek-cli layers: Objeto com tamanho muito gande\n");
    // 302.1 × 10.07 mm after the default shrinkage.
    EXPECT_EQ(pt.out, "layer\tz\tcontours\topen\tarea\n"
                      "1\t0.4000\t1\t0\t3042.1470\n"
                      "2\t0.8000\t1\t0\t3042.1470\n");
    // The language option stands before the verb here and after it in the run above; both places
    // must work.
    const ProgramRun en = cli({"--lang", "en", "layers", wide, "--thickness", "0.4"});
    EXPECT_EQ(en.err, "vek-cli layers: Object too large for the machine table\n");
}

TEST_F(LayersCommand, BadOptionsGiveUsageStatusAndNameTheProblem) {
    const std::string cube = model("cube.stl", box(2, 2, {0, 2}));
    struct Case {
        std::vector<std::string> extra;
        std::string named;
    };
    // Each text needs to appear only somewhere in the message. The sizes follow from the 2 mm
    // cube: a z factor of 100000 gives 200000 mm, and the default factor of 1.007 gives a width of
    // 2.014 mm, which 2.1 just exceeds.
    const std::vector<Case> cases = {
        {{"--thickness", "0"}, "--thickness: '0'"},
        {{"--thickness", "-0.254"}, "--thickness: '-0.254'"},
        {{"--thickness", "nan"}, "--thickness: 'nan'"},
        {{"--thickness", "inf"}, "--thickness: 'inf'"},
        {{"--thickness", "1e999"}, "--thickness: '1e999'"},
        {{"--thickness", "thin"}, "--thickness: 'thin'"},
        // Positive, but far too small for the part's height: the slicer refuses it and says
        // why.
        {{"--thickness", "1e-30"},
         "too tall for this layer thickness: 2 mm high in layers of "
         "1e-30 mm would need"},
        {{"--thickness", "1e-9"}, "layers, more than the limit of 100000"},
        {{"--shrink", "1,1,100000"}, "200000 mm high in layers of 0.254 mm"},
        // Coefficients that carry the part beyond where coordinates keep their precision.
        {{"--shrink", "1e30,1,1"}, "--shrink: '1e30,1,1' would carry the part to 2e+30 mm"},
        {{"--shrink", "1,1e6,1"}, "--shrink: '1,1e6,1' would carry the part to 2000000 mm"},
        // Wider than the part in X and Y.
        {{"--contour-width", "1e9"},
         "--contour-width: '1e9' mm is wider than the part (2.014 x "
         "2.014 mm)"},
        {{"--raster-width", "2.1"}, "--raster-width: '2.1' mm is wider than the part"},
        // An empty value is a bad value, not an absent one.
        {{"--thickness", ""}, "--thickness: ''"},
        {{"--shrink", ""}, "--shrink: ''"},
        {{"--contour-width", ""}, "--contour-width: ''"},
        {{"--raster-width", ""}, "--raster-width: ''"},
        {{"--gap", ""}, "--gap: ''"},
        {{"--angle", ""}, "--angle: ''"},
        {{"--optimisation", ""}, "--optimisation: ''"},
        {{"--shrink", "1,1"}, "--shrink: '1,1'"},
        {{"--shrink", "1,0,1"}, "--shrink: '1,0,1'"},
        {{"--shrink", "1,-1,1"}, "--shrink: '1,-1,1'"},
        {{"--shrink", "1,1,nan"}, "--shrink: '1,1,nan'"},
        {{"--shrink", "1,1,1,1"}, "--shrink: '1,1,1,1'"},
        {{"--process", "sla"}, "--process: unknown process kind 'sla'"},
    };
    // The same option gives the same status on every verb that takes it.
    const std::string out = model("job.kvn", {});
    // The export target already holds known text, so an export that opened its file before
    // checking the options would be caught at the end.
    const std::vector<std::vector<std::string>> verbs = {
        {"layers", cube}, {"layers", cube, "--fill"}, {"export", cube, "-o", out}};
    for (const auto& verb : verbs)
        for (const Case& c : cases) {
            std::vector<std::string> args = {"--lang", "en"};
            args.insert(args.end(), verb.begin(), verb.end());
            args.insert(args.end(), c.extra.begin(), c.extra.end());
            const ProgramRun run = cli(args);
            // A tiny thickness could keep a slicer busy for very long, so a run killed by the
            // timeout is reported separately from a wrong status.
            EXPECT_FALSE(run.timedOut) << c.named;
            EXPECT_EQ(run.exitStatus, 2) << verb[0] << " " << c.named << "\n" << run.err;
            EXPECT_EQ(run.out, "") << c.named;
            EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
        }
    EXPECT_EQ(test::readFile(out), asciiStl({})); // no refused export touched the file
}

TEST_F(LayersCommand, UnreadableModelGivesStatusOne) {
    // A file that cannot be read gives 1, where a bad option gives 2. The message names the file
    // without its folder.
    const ProgramRun run = cli({"--lang", "en", "layers", "/nonexistent/missing.stl"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "vek-cli layers: missing.stl: cannot open the file\n");
}

} // namespace
} // namespace vek
