/*
 * Checks that OutputFile touches its target only when finish succeeds, and that a failed or
 * abandoned write leaves the old content and no extra file in the folder. Real write errors are
 * provoked in a forked child under a low file-size limit, because that limit applies to a whole
 * process. Other cases cover symbolic links, permissions and paths that are refused from the
 * start.
 */
#include "output/OutputFile.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vek {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;

// Directory iteration has no fixed order, so the names are sorted before they are compared.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes `bytes` bytes through an OutputFile in a child process whose file-size limit is
// `limit` bytes; true when the child saw the write fail and reported it.
bool failsUnderSizeLimit(const fs::path& path, OutputFile::Mode mode, std::size_t bytes,
                         rlim_t limit) {
    // The child also lowers the hard limit, which an ordinary process cannot raise again, so the
    // test process itself must stay out of it.
    const pid_t child = ::fork();
    if (child == 0) {
        // By default this signal ends the process when the limit is hit. Ignored, it lets the
        // write return an error that OutputFile can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit cap{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        OutputFile file(path.string(), mode);
        // The text is 64 bytes long, so the loop writes the requested amount in many small pieces.
        // It goes on after the failure, and finish() must still report it.
        for (std::size_t i = 0; i < bytes; i += 64)
            file.write("0123456789012345678901234567890123456789012345678901234567890123");
        const WriteResult result = file.finish();
        // The detail has to begin with the path. The child then leaves through _exit, which runs
        // no destructors, so any temporary file must already be gone when finish() returns.
        const bool reported = !result && result.detail.find(path.string()) == 0;
        ::_exit(reported ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that was killed by a signal counts as a failure too, not just one with a nonzero
    // exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(OutputFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TempDir dir;
    const fs::path path = dir.file("job.sml");
    for (OutputFile::Mode mode : {OutputFile::Mode::Truncate, OutputFile::Mode::Append}) {
        test::writeFile(path, "the previous job\r\n");
        // 3 MiB against a 64 KiB limit: the cut comes in the middle of a block.
        EXPECT_TRUE(failsUnderSizeLimit(path, mode, 3u << 20, 64u << 10));
        EXPECT_EQ(readFile(path), "the previous job\r\n");
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"job.sml"});
    }
    // A new file that could not be written completely is not left behind either.
    fs::remove(path);
    // With no old file to keep, the folder must end up empty in both modes.
    EXPECT_TRUE(failsUnderSizeLimit(path, OutputFile::Mode::Append, 3u << 20, 64u << 10));
    EXPECT_TRUE(failsUnderSizeLimit(path, OutputFile::Mode::Truncate, 3u << 20, 64u << 10));
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(OutputFile, TheTargetChangesOnlyWhenFinished) {
    TempDir dir;
    const fs::path path = dir.file("job.kvn");
    test::writeFile(path, "old");
    {
        OutputFile file(path.string());
        file.write(std::string(3u << 20, 'x')); // more than one block reaches the disk
        EXPECT_EQ(readFile(path), "old");
        // Abandoned without finish: nothing replaces the target.
    }
    // The object went out of scope without finish(), so its destructor has to discard the partial
    // output.
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"job.kvn"});

    OutputFile file(path.string());
    file.write("new");
    EXPECT_EQ(readFile(path), "old");
    ASSERT_TRUE(file.finish());
    EXPECT_EQ(readFile(path), "new");
    EXPECT_TRUE(file.finish()); // the same result again, nothing more done
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"job.kvn"});
}

TEST(OutputFile, ReplacementKeepsPermissionsAndLinks) {
    TempDir dir;
    const fs::path real = dir.file("real.prn");
    const fs::path link = dir.file("link.prn");
    test::writeFile(real, "old");
    // Owner read and write plus group read, a set that a newly created file would not normally
    // get, so it must have been carried over from the old one.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);
    OutputFile file(link.string());
    file.write("new");
    ASSERT_TRUE(file.finish());
    // The write went through the link: the link is still a link, and the file it points to has the
    // new text.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(OutputFile, PathsThatCannotNameAFileAreRefusedUntouched) {
    TempDir dir;
    fs::create_directory(dir.file("folder"));
    struct Case {
        std::string path;
        const char* problem;
    };
    // A trailing slash means a folder whether or not one exists, so "new/" is refused just like
    // "folder/".
    const Case cases[] = {
        {"", "no file name given"},
        {dir.file("folder").string(), "is a folder, not a file"},
        {dir.file("folder").string() + "/", "is a folder, not a file"},
        {dir.file("new").string() + "/", "is a folder, not a file"},
        {"/dev/null", "is not a regular file"},
    };
    for (const Case& c : cases) {
        for (OutputFile::Mode mode : {OutputFile::Mode::Truncate, OutputFile::Mode::Append}) {
            SCOPED_TRACE(c.path);
            OutputFile file(c.path, mode);
            EXPECT_TRUE(file.failed());
            // Writing after a failed open must do no harm, and finish() still returns the original
            // problem.
            file.write("text");
            const WriteResult result = file.finish();
            EXPECT_FALSE(result);
            // For the empty path the detail starts directly with the colon.
            EXPECT_EQ(result.detail, c.path + ": " + c.problem);
        }
    }
    // Nothing named "new" was created, and the existing folder is still empty.
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(dir.file("folder")));
}

} // namespace
} // namespace vek
