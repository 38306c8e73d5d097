/*
 * Runs the picture verb on the sphere model and inspects the SVG text it writes. Kinds of line are
 * told apart by their stroke colour, so counting a colour shows whether contours, raster, support
 * or travel were drawn. Further tests compare two runs byte for byte and check that bad arguments
 * are refused. All of them are skipped without the models folder.
 */
#include "cli/RunProgram.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vek {
namespace {

using test::englishCli;
using test::ProgramRun;

std::string sphere() {
    return test::modelPath("sphere_binary.stl").string();
}

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa". The colours searched for here cannot overlap themselves.
int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(PictureCommand, DrawsAFilledLayerWithItsPensAndOptionalTravel) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    test::TempDir dir;
    const auto plain = dir.file("plain.svg");
    ProgramRun run = englishCli({"picture", sphere(), "--layer", "30", "-o", plain.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string svg = test::readFile(plain);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // No size was given, so this pins the default of 1000 by 800.
    EXPECT_NE(svg.find("width=\"1000\" height=\"800\""), std::string::npos);
    EXPECT_GT(count(svg, "stroke=\"#c80000\""), 0); // slice contours
    EXPECT_GT(count(svg, "stroke=\"#0000c8\""), 0); // contour passes
    EXPECT_GT(count(svg, "stroke=\"#00c800\""), 0); // raster
    // Travel moves stay out of the picture until --travel asks for them, as the next run does.
    EXPECT_EQ(count(svg, "stroke=\"#7f7f7f\""), 0);

    const auto travel = dir.file("travel.svg");
    run = englishCli({"picture", sphere(), "--layer", "30", "-o", travel.string(), "--travel",
                      "--width", "600", "--height", "500"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string withTravel = test::readFile(travel);
    EXPECT_NE(withTravel.find("width=\"600\" height=\"500\""), std::string::npos);
    EXPECT_GT(count(withTravel, "stroke=\"#7f7f7f\""), 0);

    // The top support layer: its support contour and path, no contour passes.
    const auto support = dir.file("support.svg");
    // Support layers have negative numbers, and -1 is the one at the top.
    run = englishCli({"picture", sphere(), "--layer", "-1", "-o", support.string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string supportSvg = test::readFile(support);
    EXPECT_GT(count(supportSvg, "stroke=\"#8b795e\""), 0);
    EXPECT_EQ(count(supportSvg, "stroke=\"#0000c8\""), 0);
}

TEST(PictureCommand, TheSamePlanGivesTheSamePicture) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    test::TempDir dir;
    const auto a = dir.file("a.svg"), b = dir.file("b.svg");
    // Two separate processes draw the same layer, so anything that varies from run to run, such as
    // a time or an order taken from memory addresses, would show up as a difference.
    for (const auto& out : {a, b}) {
        const ProgramRun run =
            englishCli({"picture", sphere(), "--layer", "12", "-o", out.string(), "--process",
                        "kavon", "--optimisation", "full", "--points"});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
    }
    EXPECT_EQ(test::readFile(a), test::readFile(b));
}

TEST(PictureCommand, BadLayersSizesAndPathsAreUsageErrors) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    test::TempDir dir;
    const std::string out = dir.file("x.svg").string();
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Covers zero, which is neither a part layer nor a support layer, text that is no number, and
    // numbers past either end. Support layers end at -5 for this model, so -6 is the first one
    // refused. The last case gives a folder as the output file.
    const Case cases[] = {
        {{"--layer", "0", "-o", out}, "--layer: '0'"},
        {{"--layer", "two", "-o", out}, "--layer: 'two'"},
        {{"--layer", "9999", "-o", out}, "there is no layer 9999: the part has layers 1 to"},
        {{"--layer", "-6", "-o", out}, "support layers -1 to -5"},
        {{"--layer", "1", "-o", out, "--width", "1e9"}, "--width: '1e9'"},
        {{"--layer", "1", "-o", out, "--height", "5"}, "--height: '5'"},
        {{"--layer", "1", "-o", dir.path().string()}, "-o:"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"picture", sphere()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramRun run = englishCli(args);
        EXPECT_EQ(run.exitStatus, 2) << c.says << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    // One check at the end is enough, because the cases that name this file share the same path.
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace
} // namespace vek
