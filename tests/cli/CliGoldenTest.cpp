// vek-cli as a whole against golden files: every verb and every kind's export of a small
// frame (tests/cli/golden/frame.stl), with stdout, stderr, the exit status, the files the
// run left and the machine file it wrote. Run with VEK_REGENERATE_GOLDENS=1 to rewrite the
// goldens from the program as built; the diff then shows what a change did to the outputs.
// VEK_GOLDEN_CLI=path runs another build of vek-cli instead (e.g. to write the goldens from
// the program before a change).
#include "cli/RunProgram.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace vek {
namespace {

namespace fs = std::filesystem;

const fs::path& goldenDir() {
    // From the build's own record of the source folder: __FILE__ may be relative.
    static const fs::path dir = fs::path(VEK_TEST_SOURCE_DIR) / "cli" / "golden";
    return dir;
}

bool regenerating() {
    const char* value = std::getenv("VEK_REGENERATE_GOLDENS");
    return value != nullptr && std::string(value) == "1";
}

const fs::path& programUnderTest() {
    static const fs::path program = [] {
        const char* other = std::getenv("VEK_GOLDEN_CLI");
        return other != nullptr && *other != '\0' ? fs::path(other) : test::cliProgram();
    }();
    return program;
}

struct GoldenCase {
    std::string name;
    std::vector<std::string> args; // run in a folder holding frame.stl
    std::string written;           // the machine file the run writes, or empty
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<GoldenCase> kCases = {
    {"info", {"--lang", "en", "info", "frame.stl"}, ""},
    {"layers", {"--lang", "en", "layers", "frame.stl"}, ""},
    {"layers-rotate-save-process",
     {"--lang", "en", "layers", "frame.stl", "--rotate", "0,0,90", "--save-process", "frame"},
     "frame.vek"},
    {"process-missing", {"--lang", "en", "process", "frame.stl", "missing.vek"}, ""},
    {"layers-fill", {"--lang", "en", "layers", "frame.stl", "--fill"}, ""},
    {"layers-kavon-fill",
     {"--lang", "en", "layers", "frame.stl", "--process", "kavon", "--fill", "--optimisation",
      "partial"},
     ""},
    {"layers-refused-pt", {"--lang", "pt", "layers", "frame.stl", "--thickness", "1e-9"}, ""},
    // Thinner than one layer: said as the verb's own line, or as the message box would.
    {"layers-thin", {"--lang", "en", "layers", "frame.stl", "--thickness", "1"}, ""},
    {"layers-thin-fill", {"--lang", "en", "layers", "frame.stl", "--thickness", "1", "--fill"}, ""},
    {"export-thin", {"--lang", "en", "export", "frame.stl", "--thickness", "1", "-o", "job"}, ""},
    {"layers-missing", {"--lang", "en", "layers", "missing.stl"}, ""},
    {"layers-bad-option", {"--lang", "en", "layers", "frame.stl", "--gap", "wide"}, ""},
    {"export-fdm", {"--lang", "en", "export", "frame.stl", "-o", "job"}, "job.sml"},
    {"export-fdm-options",
     {"--lang",
      "en",
      "export",
      "frame.stl",
      "-o",
      "tuned.sml",
      "--thickness",
      "0.3",
      "--contour-width",
      "0.5",
      "--raster-width",
      "0.6",
      "--gap",
      "0.1",
      "--angle",
      "30",
      "--shrink",
      "1,1,1",
      "--optimisation",
      "full",
      "--double-support"},
     "tuned.sml"},
    {"export-fdm-no-contour",
     {"--lang", "en", "export", "frame.stl", "-o", "bare", "--no-contour", "--optimisation",
      "partial"},
     "bare.sml"},
    {"export-bioextruder",
     {"--lang", "en", "export", "frame.stl", "--process", "bioextruder", "-o", "job"},
     "job.prn"},
    {"export-kavon",
     {"--lang", "en", "export", "frame.stl", "--process", "kavon", "-o", "job"},
     "job.kvn"},
    {"export-sls-hpgl",
     {"--lang", "en", "export", "frame.stl", "--process", "sls-hpgl", "-o", "job"},
     "job.plt"},
    {"export-sls-winmark",
     {"--lang", "en", "export", "frame.stl", "--process", "sls-winmark", "-o", "job"},
     ""},
    {"export-fab-at-home",
     {"--lang", "en", "export", "frame.stl", "--process", "fab-at-home", "-o", "job"},
     ""},
    {"mark", {"--lang", "en", "mark", "frame.stl", "-o", "jobs"}, "jobs/frame.stl 1.mkh"},
    {"unknown-verb", {"--lang", "en", "slice", "frame.stl"}, ""},
};

// The machine file without the SML header's date line, the one text that changes by itself.
std::string withoutDateLine(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("# Date ", 0) != 0) out += line + "\n";
    if (!text.empty() && text.back() != '\n' && !out.empty()) out.pop_back();
    return out;
}

std::string folderListing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names)
        listing += name + "\n";
    return listing;
}

// Compares with the golden file, or rewrites it when regenerating.
void checkGolden(const std::string& fileName, const std::string& actual) {
    const fs::path golden = goldenDir() / fileName;
    if (regenerating()) {
        test::writeFile(golden, actual);
        return;
    }
    ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; VEK_REGENERATE_GOLDENS=1 makes it";
    EXPECT_EQ(actual, test::readFile(golden)) << "differs from " << golden;
}

class CliGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(CliGolden, MatchesItsGoldenFiles) {
    const GoldenCase& c = GetParam();
    test::TempDir dir;
    fs::copy_file(goldenDir() / "frame.stl", dir.file("frame.stl"));
    // Run inside the folder, so that every path the program prints is the one it was given.
    std::vector<std::string> args = {"-c", "cd \"$1\" && shift && exec \"$@\"", "sh",
                                     dir.path().string(), programUnderTest().string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const test::ProgramRun run = test::runProgram("/bin/sh", args);
    ASSERT_FALSE(run.timedOut);

    std::string transcript = "$ vek-cli";
    for (const std::string& a : c.args)
        transcript += " " + a;
    transcript += "\nstatus " + std::to_string(run.exitStatus) + "\n--- stdout\n" + run.out +
                  "--- stderr\n" + run.err + "--- files\n" + folderListing(dir.path());
    checkGolden(c.name + ".run", transcript);
    if (!c.written.empty()) {
        ASSERT_TRUE(fs::exists(dir.file(c.written))) << run.err;
        checkGolden(c.name + fs::path(c.written).extension().string(),
                    withoutDateLine(test::readFile(dir.file(c.written))));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryVerbAndKind, CliGolden, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace vek
