/*
 * Runs the mark verb and checks the files it leaves as well as its status and messages. The
 * successful run is checked first by file name and then by content, each file being opened again
 * through CSynMhAtx. The other tests give it targets it has to refuse or cannot create. Tests that
 * need the sphere model are skipped when the models folder is absent.
 */
#include "cli/RunProgram.hpp"
#include "output/CSynMhAtx.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::englishCli;
using test::ProgramRun;

// A directory is listed in no fixed order, so the names are sorted for comparison. A missing
// folder throws, so check the run's status before calling this.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(MarkCommand, SavesEverySliceByTitleAndNumberIntoTheFolder) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    test::TempDir dir;
    const auto folder = dir.file("marking jobs");
    const auto model = test::modelPath("sphere_binary.stl");
    // A few thick layers.
    const ProgramRun run =
        englishCli({"mark", model.string(), "-o", folder.string(), "--thickness", "4"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<std::string> names = namesIn(folder);
    ASSERT_GE(names.size(), 3u);
    std::vector<std::string> expected;
    // The count comes from the folder itself, so equality below proves that the numbers run from 1
    // without a gap.
    for (std::size_t n = 1; n <= names.size(); ++n)
        expected.push_back("sphere_binary.stl " + std::to_string(n) + ".mkh");
    // Sorted as text to match namesIn, which puts 10 before 2.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    const std::string count = std::to_string(names.size());
    EXPECT_EQ(run.out, "wrote " + count + " marking files into " + folder.string() +
                           ": sphere_binary.stl 1.mkh ... sphere_binary.stl " + count + ".mkh\n");
    for (const std::string& name : expected) {
        MarkingJobFile noHead{std::string()};
        CSynMhAtx control(noHead);
        ASSERT_TRUE(control.openDrawing((folder / name).string())) << control.lastProblem();
        // Stops the test here, since front and back need at least one polyline.
        ASSERT_FALSE(control.drawing().empty());
        EXPECT_EQ(control.drawing().polylines.front().name, "Contour1");
        // A match at position 0 means the name starts with Raster: contours come first, raster
        // last.
        EXPECT_EQ(control.drawing().polylines.back().name.rfind("Raster", 0), 0u);
    }
}

TEST(MarkCommand, RefusesAFolderThatIsAFileAndAForeignProcess) {
    test::TempDir dir;
    const auto model = dir.file("box.stl");
    test::writeFile(dir.file("taken"), "x");
    test::writeFile(model, "solid b\nendsolid b\n");
    ProgramRun run = englishCli({"mark", model.string(), "-o", dir.file("taken").string()});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("is not a folder"), std::string::npos) << run.err;
    run = englishCli({"mark", model.string(), "-o", dir.file("out").string(), "--process", "fdm"});
    EXPECT_EQ(run.exitStatus, 2);
    // A run refused for its process must not leave an empty output folder behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("out")));
}

TEST(MarkCommand, AFolderThatCannotBeWrittenFailsWithoutSuccess) {
    if (!test::haveModels()) GTEST_SKIP() << "no models folder";
    // Linux lets nobody create folders under /proc, not even root, so this fails while running and
    // gives 1 instead of the usage status 2.
    const ProgramRun run = englishCli({"mark", test::modelPath("sphere_binary.stl").string(), "-o",
                                       "/proc/no-such-folder", "--thickness", "4"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("vek-cli mark: "), std::string::npos) << run.err;
}

} // namespace
} // namespace vek
