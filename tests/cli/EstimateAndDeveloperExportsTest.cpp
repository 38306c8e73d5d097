/*
 * Runs vek-cli as a separate process to check the estimate, stl, vct and valda verbs on a
 * generated bracket model. Each test makes its own folder, has the sample program write the model
 * there, and then judges the exit status, the printed text and the files left behind. Status 1 is
 * expected for a bad options file or a failed write, and status 2 for a request the verb does not
 * accept. The folder also holds the program's configuration, so a file put there by a test affects
 * its later runs.
 */
#include "cli/RunProgram.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::ProgramRun;
using test::runProgram;

// Runs vek-cli in English with a configuration folder of the test's own, so that no
// option kept by the person running the tests takes part.
ProgramRun cli(const test::TempDir& dir, const std::vector<std::string>& args) {
    // The last argument limits a run to 300 seconds, so a hanging program fails the test instead
    // of blocking it.
    return runProgram(test::cliProgram(), args,
                      {"VEK_LANGUAGE=en", "XDG_CONFIG_HOME=" + (dir.path() / "config").string()},
                      std::chrono::seconds(300));
}

std::filesystem::path sampleModel(const test::TempDir& dir) {
    const auto path = dir.file("bracket.stl");
    const ProgramRun made = runProgram(VEK_SAMPLE_PATH, {path.string()});
    // A non-fatal check, because a fatal one cannot be used in a function that returns a value.
    // The path is returned even when the sample program failed.
    EXPECT_EQ(made.exitStatus, 0) << made.err;
    return path;
}

// "build time: h:mm:ss (s s)": the seconds as printed.
double printedSeconds(const std::string& out) {
    std::smatch m;
    const std::regex line(R"(build time: (\d+):(\d\d):(\d\d) \((\d+\.\d) s\))");
    if (!std::regex_search(out, m, line)) {
        ADD_FAILURE() << "no build time in: " << out;
        return -1;
    }
    // The clock form must be the seconds cut down, not rounded: "0:01:02 (62.9 s)" gives 0 * 3600
    // + 1 * 60 + 2 = 62, which equals 62.9 without its fraction.
    const long whole = std::stol(m[1]) * 3600 + std::stol(m[2]) * 60 + std::stol(m[3]);
    const double seconds = std::stod(m[4]);
    EXPECT_EQ(whole, static_cast<long>(seconds)) << out;
    return seconds;
}

TEST(EstimateCommand, PrintsTheBuildTimeAndUsesTheMachineOptionsGiven) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    const ProgramRun plain = cli(dir, {"estimate", model.string()});
    ASSERT_EQ(plain.exitStatus, 0) << plain.err;
    const double base = printedSeconds(plain.out);
    EXPECT_GT(base, 61.66);

    const auto options = dir.file("slow.txt");
    test::writeFile(options, "# a slower table\ntableTime = 10.05\n");
    const ProgramRun slow =
        cli(dir, {"estimate", model.string(), "--machine-options", options.string()});
    ASSERT_EQ(slow.exitStatus, 0) << slow.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(plain.out, m, std::regex(R"(layers: (\d+))")));
    const int layers = std::stoi(m[1]);
    // A table time of 10.05 must add 10.0 for each layer, which puts the built-in value at 0.05.
    // Both times are printed to one decimal, so together they can be off by about 0.1, within the
    // 0.2 allowed.
    EXPECT_NEAR(printedSeconds(slow.out) - base, layers * 10.0, 0.2);

    // Options kept in the configuration folder are used when no file is given.
    const auto kept = dir.path() / "config" / "vek" / "machine-options.txt";
    // Written only now, since the plain run above had to see the built-in values. The path follows
    // from the XDG_CONFIG_HOME that cli() sets.
    std::filesystem::create_directories(kept.parent_path());
    test::writeFile(kept, "tableTime = 10.05\n");
    const ProgramRun stored = cli(dir, {"estimate", model.string()});
    ASSERT_EQ(stored.exitStatus, 0) << stored.err;
    // The same setting must give the same output to the last character, wherever the options came
    // from.
    EXPECT_EQ(stored.out, slow.out);
}

TEST(EstimateCommand, RefusesBadMachineOptionsAndOtherKinds) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    const auto options = dir.file("bad.txt");
    test::writeFile(options, "idleSpeed = 0\n");
    ProgramRun run = cli(dir, {"estimate", model.string(), "--machine-options", options.string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find(options.string() + ":1: idleSpeed"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");

    run = cli(dir, {"estimate", model.string(), "--process", "bioextruder"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("FDM process only"), std::string::npos) << run.err;
}

TEST(StlCommand, SavedModelReadsBackAtTheSameSizeInBothEncodings) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    const ProgramRun original = cli(dir, {"info", model.string()});
    ASSERT_EQ(original.exitStatus, 0);
    // Keeps the output from "facets:" to the end, leaving out the earlier part, where the encoding
    // may rightly differ. If the label were absent, substr would throw and fail the test.
    const auto sizeLine = [](const std::string& out) { return out.substr(out.find("facets:")); };
    for (const bool ascii : {false, true}) {
        SCOPED_TRACE(ascii ? "ascii" : "binary");
        const auto out = dir.file(ascii ? "copy-ascii" : "copy-binary");
        std::vector<std::string> args = {"stl", model.string(), "-o", out.string()};
        if (ascii) args.push_back("--ascii");
        const ProgramRun run = cli(dir, args);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        // The name given to -o had no extension; the verb adds ".stl".
        const ProgramRun back = cli(dir, {"info", out.string() + ".stl"});
        ASSERT_EQ(back.exitStatus, 0) << back.err;
        EXPECT_NE(back.out.find(ascii ? "encoding: ascii" : "encoding: binary"), std::string::npos);
        EXPECT_EQ(sizeLine(back.out), sizeLine(original.out));
    }
}

TEST(DeveloperExports, VctAndValdaFilesOfThePlannedPart) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    ProgramRun run = cli(dir, {"vct", model.string(), "-o", dir.file("points").string()});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string vct = test::readFile(dir.file("points.vct"));
    // A point is three numbers with one decimal, separated by spaces and ended by CR LF; the next
    // check wants an empty line somewhere as well.
    EXPECT_TRUE(std::regex_search(vct, std::regex(R"(^-?\d+\.\d -?\d+\.\d -?\d+\.\d\r\n)")));
    EXPECT_NE(vct.find("\r\n\r\n"), std::string::npos);

    run = cli(
        dir, {"valda", model.string(), "-o", dir.file("study").string(), "--optimisation", "full"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string valda = test::readFile(dir.file("study.txt"));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The header gives the model's file name without its folder.
    EXPECT_EQ(valda.rfind("// Arquivo de otimização - VALDA\r\n// Peça: bracket.stl\r\n", 0), 0u);
    EXPECT_NE(valda.find("\r\nF1\r\n\r\nI1,"), std::string::npos);

    // The folders do not exist, so each verb gets as far as writing and fails there with status 1,
    // naming the path and never claiming that it wrote the file.
    const auto missing = dir.file("no/such/folder/out.txt");
    for (const char* verb : {"vct", "valda", "stl"}) {
        run = cli(dir, {verb, model.string(), "-o", missing.string()});
        EXPECT_EQ(run.exitStatus, 1) << verb;
        EXPECT_NE(run.err.find(missing.string()), std::string::npos) << verb << ": " << run.err;
        EXPECT_EQ(run.out.find("wrote"), std::string::npos) << verb;
    }
    // An existing folder as the output name is refused as a bad argument, with status 2 rather
    // than the 1 of a failed write.
    run = cli(dir, {"vct", model.string(), "-o", dir.path().string()});
    EXPECT_EQ(run.exitStatus, 2);
}

} // namespace
} // namespace vek
