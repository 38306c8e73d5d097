/*
 * Checks that a process file carries a job's settings from one run to another, and that unusable
 * files and options are refused. One layers run saves its settings, a second applies them and must
 * print the same table, and the process verb lists what was applied. Files that cannot be used
 * give status 1, wrong options status 2.
 */
#include "cli/RunProgram.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::cli;
using test::ProgramRun;

namespace fs = std::filesystem;

// The model comes from the source tree, so these tests need no separate models folder.
const fs::path& frame() {
    static const fs::path path = fs::path(VEK_TEST_SOURCE_DIR) / "cli" / "golden" / "frame.stl";
    return path;
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A job saved by one run and applied by the next gives the same stack; the process verb
// says what the file applied.
TEST(ProcessFileCli, SavedJobIsAppliedAgain) {
    test::TempDir dir;
    const std::string vek = dir.file("job").string();
    const ProgramRun saved = cli({"--lang", "en", "layers", frame().string(), "--thickness", "0.3",
                                  "--rotate", "0,0,90", "--save-process", vek});
    ASSERT_EQ(saved.exitStatus, 0) << saved.err;
    // The name was given without an extension, so the program has to add .vek itself.
    ASSERT_TRUE(fs::exists(dir.file("job.vek")));
    EXPECT_EQ(test::readFile(dir.file("job.vek")).rfind("English\r\n", 0), 0u);

    // Neither thickness nor rotation is given here; an equal table means that both came from the
    // file.
    const ProgramRun again = cli({"--lang", "en", "layers", frame().string(), "--process-file",
                                  dir.file("job.vek").string()});
    ASSERT_EQ(again.exitStatus, 0) << again.err;
    EXPECT_EQ(again.out, saved.out);

    const ProgramRun shown = cli({"process", frame().string(), dir.file("job.vek").string()});
    ASSERT_EQ(shown.exitStatus, 0) << shown.err;
    EXPECT_TRUE(has(shown.out, "kind\tfdm\n")) << shown.out;
    EXPECT_TRUE(has(shown.out, "rotation\t0\t0\t90\n")) << shown.out;
    // The shrinkage was never set by an option, so these are the FDM defaults.
    EXPECT_TRUE(has(shown.out, "shrinkage\t1.007\t1.007\t1\n")) << shown.out;
    EXPECT_TRUE(has(shown.out, "\t0.3000\t")) << shown.out;
    EXPECT_TRUE(has(shown.out, "\tfile\n")) << shown.out;
}

TEST(ProcessFileCli, RefusedFilesAndOptions) {
    test::TempDir dir;
    test::writeFile(dir.file("bad.vek"), "English\r\nnot a process file");
    const ProgramRun bad =
        cli({"--lang", "en", "process", frame().string(), dir.file("bad.vek").string()});
    EXPECT_EQ(bad.exitStatus, 1);
    EXPECT_TRUE(has(bad.err, "bad.vek: line 2: expected")) << bad.err;
    EXPECT_TRUE(bad.out.empty());

    const ProgramRun missing =
        cli({"--lang", "en", "process", frame().string(), dir.file("none.vek").string()});
    EXPECT_EQ(missing.exitStatus, 1);

    const ProgramRun readByExport =
        cli({"--lang", "en", "export", frame().string(), "-o", dir.file("out.sml").string(),
             "--process-file", dir.file("bad.vek").string()});
    EXPECT_EQ(readByExport.exitStatus, 1);
    // The process file must be refused before the export creates its output.
    EXPECT_FALSE(fs::exists(dir.file("out.sml")));

    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    // No x.vek is created here, and a missing process file gives 1 as shown above. Status 2 with
    // the option named therefore means that the clash is noticed before the file is read. A save
    // path ending in a slash names a folder, not a file.
    const Case usage[] = {
        {{"--rotate", "90,0"}, "--rotate:"},
        {{"--rotate", "400,0,0"}, "--rotate:"},
        {{"--rotate", "nan,0,0"}, "--rotate:"},
        {{"--process-file", "x.vek", "--thickness", "0.3"}, "--thickness: cannot be given"},
        {{"--process-file", "x.vek", "--rotate", "1,2,3"}, "--rotate: cannot be given"},
        {{"--process-file", ""}, "--process-file:"},
        {{"--save-process", dir.path().string() + "/"}, "--save-process"},
    };
    for (const Case& k : usage) {
        std::vector<std::string> args = {"--lang", "en", "layers", frame().string()};
        args.insert(args.end(), k.args.begin(), k.args.end());
        const ProgramRun run = cli(args);
        EXPECT_EQ(run.exitStatus, 2) << k.said << "\n" << run.err;
        EXPECT_TRUE(has(run.err, k.said)) << run.err;
    }
}

} // namespace
} // namespace vek
