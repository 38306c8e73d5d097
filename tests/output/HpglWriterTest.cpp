/*
 * Runs the HPGL writer on a solid without layers and judges it by the file on disk: a new file is
 * created empty, an existing one keeps every byte. When the path cannot be opened, the returned
 * WriteResult has to carry the shared write-problem text and name the path.
 */
#include "base/Messages.hpp"
#include "base/Solid.hpp"
#include "output/ctrlSLSHPGLWriter.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vek {
namespace {

using test::readFile;
using test::TempDir;

TEST(HpglWriter, NewFileIsLeftEmpty) {
    TempDir dir;
    const std::filesystem::path path = dir.file("part.plt");
    Solid solid;
    ASSERT_TRUE(HpglWriter(solid, path.string()).writePlot());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(HpglWriter, ExistingFileKeepsItsContent) {
    TempDir dir;
    const std::filesystem::path path = dir.file("part.plt");
    const std::string content = "IN;SP1;PU0,0;PD100,0;\r\n";
    test::writeFile(path, content);
    Solid solid;
    ASSERT_TRUE(HpglWriter(solid, path.string()).writePlot());
    EXPECT_EQ(readFile(path), content);
}

TEST(HpglWriter, UnopenablePathsAreReported) {
    TempDir dir;
    Solid solid;
    // A file below a folder that does not exist, then the folder itself; neither can be opened as
    // a file.
    for (const std::filesystem::path& path : {dir.path() / "missing" / "part.plt", dir.path()}) {
        const WriteResult result = HpglWriter(solid, path.string()).writePlot();
        EXPECT_FALSE(result) << path;
        EXPECT_EQ(result.message.text, messages::writeProblem().text);
        EXPECT_NE(result.detail.find(path.string()), std::string::npos);
    }
    // The failed attempt must not create the parent folder on its way.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

} // namespace
} // namespace vek
