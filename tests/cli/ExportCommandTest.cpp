/*
 * Runs the command-line program as a child process and checks what its export and layers commands
 * leave behind: exit status, both output streams and the files of a temporary folder. Most tests
 * have the sample program write a bracket model into their own folder, run commands on it and then
 * inspect the result. Status 0 stands for success, warnings included, 1 for an export that could
 * not be done and 2 for a refused command line. The FDM test also runs the layers command and
 * checks the exported job against the counts in its table.
 */
#include "cli/RunProgram.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace vek {
namespace {

using test::englishCli;
using test::ProgramRun;
using test::runProgram;

const std::filesystem::path kSample = VEK_SAMPLE_PATH;

// Runs the sample program with the target path as its single argument and hands that path back.
// The model lies in the caller's temporary folder, so dir must outlive the use of the path.
std::filesystem::path sampleModel(const test::TempDir& dir) {
    const auto path = dir.file("bracket.stl");
    const ProgramRun made = runProgram(kSample, {path.string()});
    // A fatal ASSERT is not possible in a function that returns a value, so a failed run is
    // recorded here and the calling test still goes on with the path.
    EXPECT_EQ(made.exitStatus, 0) << made.err;
    return path;
}

// Counts the lines that begin with the prefix, not those that merely contain it, since rfind from
// position 0 can match only at the start. With the prefix "EC;" the line "EC;X" counts and "X;EC;"
// does not. A carriage return left at the end of a line does not disturb the count.
int countLines(const std::string& text, const std::string& prefix) {
    int n = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST(ExportCommand, WritesEveryKindsFileAndAppendsTheExtension) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    struct Case {
        const char* kind;
        const char* extension;
    };
    for (const Case& c : {Case{"fdm", ".sml"}, Case{"bioextruder", ".prn"}, Case{"kavon", ".kvn"},
                          Case{"sls-hpgl", ".plt"}}) {
        SCOPED_TRACE(c.kind);
        // The name has no extension, so the program must add the one of the process: "job-fdm" has
        // to become "job-fdm.sml".
        const auto out = dir.file(std::string("job-") + c.kind);
        const ProgramRun run = englishCli({"export", model.string(), "-o", out.string(),
                                           "--process", c.kind, "--optimisation", "full"});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        const auto written = out.string() + c.extension;
        EXPECT_TRUE(std::filesystem::exists(written));
        // The message on stdout must give the final path with the added extension, not the path as
        // it was typed.
        EXPECT_NE(run.out.find(written), std::string::npos);
    }
    EXPECT_EQ(std::filesystem::file_size(dir.file("job-sls-hpgl.plt")), 0u);
    EXPECT_GT(std::filesystem::file_size(dir.file("job-fdm.sml")), 1000u);
}

TEST(ExportCommand, KindsWithoutAFileAndUnwritablePathsFail) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    // A known process that has no machine file is a failed export with status 1. An unknown
    // process name is a usage error with status 2, which BadOptionsAreUsageErrors checks.
    ProgramRun run = englishCli(
        {"export", model.string(), "-o", dir.file("x").string(), "--process", "fab-at-home"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("the Fab@Home process writes no machine file"), std::string::npos);

    run = englishCli(
        {"export", model.string(), "-o", dir.file("x").string(), "--process", "sls-winmark"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("WinMark"), std::string::npos);

    // The folders of this path do not exist, so the output cannot be opened. No process is named
    // here, so the run also relies on the default one.
    const auto missing = dir.file("no/such/folder/job.sml");
    run = englishCli({"export", model.string(), "-o", missing.string()});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find(missing.string()), std::string::npos);
    // Success must not be announced on stdout when the file could not be written.
    EXPECT_EQ(run.out.find("wrote"), std::string::npos);
}

TEST(ExportCommand, BadOptionsAreUsageErrors) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    // Only the first element spells out its type. The element type of the list is deduced from it,
    // and the bare braces after it are converted to that type.
    for (std::vector<std::string> extra : {std::vector<std::string>{"--thickness", "nan"},
                                           {"--raster-width", "-1"},
                                           {"--angle", "inf"},
                                           {"--optimisation", "best"},
                                           {"--process", "laser"},
                                           {"--shrink", "1,1"}}) {
        std::vector<std::string> args = {"export", model.string(), "-o",
                                         dir.file("x.sml").string()};
        // The bad option goes after an otherwise complete command, so status 2 can come only from
        // that option and its value.
        args.insert(args.end(), extra.begin(), extra.end());
        const ProgramRun run = englishCli(args);
        EXPECT_EQ(run.exitStatus, 2) << extra[0];
        // The cases share one output name, so a file left by one of them would make the later ones
        // fail here too.
        EXPECT_FALSE(std::filesystem::exists(dir.file("x.sml")));
    }
}

// The files of a folder, by name.
std::vector<std::string> folderNames(const std::filesystem::path& folder) {
    // Lists one level only: a subfolder or a link appears by its own name, and what a subfolder
    // holds is not shown.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The order of a directory_iterator is unspecified. Sorting lets callers compare the result
    // with a list written in alphabetical order.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ExportCommand, OutputPathsThatWouldLoseOrMisplaceAFileAreUsageErrors) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    // Taken before the first export, to prove at the end that no run wrote over the model through
    // any of its names.
    const std::string modelBytes = test::readFile(model);
    std::filesystem::create_directory(dir.file("jobs"));
    std::filesystem::create_symlink(model, dir.file("link.stl"));
    struct Case {
        std::string output;
        std::string said;
    };
    // A trailing slash marks a folder even where nothing exists yet: "new/" is refused as a
    // folder, and no folder of that name may be created.
    const std::vector<Case> cases = {
        {"", "-o: no file name given"},
        {dir.file("jobs").string(), "is a folder, not a file"},
        {dir.file("jobs").string() + "/", "is a folder, not a file"},
        {dir.file("new").string() + "/", "is a folder, not a file"},
        {"/dev/null", "is not a regular file"},
        // The model itself, by its own name, through a link and through another path.
        {model.string(), "the output file is the model itself"},
        {dir.file("link.stl").string(), "the output file is the model itself"},
        {(dir.path() / "jobs" / ".." / "bracket.stl").string(),
         "the output file is the model itself"},
    };
    // The refusal must not depend on the process, so four kinds times eight outputs give 32 runs,
    // all on the same folder. The checks after the loop therefore cover the sum of all these runs.
    for (const char* kind : {"fdm", "bioextruder", "kavon", "sls-hpgl"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " -o '" + c.output + "'");
            const ProgramRun run =
                englishCli({"export", model.string(), "-o", c.output, "--process", kind});
            EXPECT_EQ(run.exitStatus, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        }
    EXPECT_EQ(test::readFile(model), modelBytes);
    // An exact listing also catches stray files, such as a temporary file left over or a "new"
    // folder made on the way.
    EXPECT_EQ(folderNames(dir.path()),
              (std::vector<std::string>{"bracket.stl", "jobs", "link.stl"}));
    // The listing above does not look inside "jobs", so a file misplaced there needs its own
    // check.
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("jobs")));
}

TEST(ExportCommand, AJobCutShortByTheFileSizeLimitLeavesTheOldFile) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    // The shell sets the limit and then replaces itself with the program through exec, so the
    // limit carries over and the exit status is the program's own. The first argument after the
    // script becomes "$0", here the program's path, and the others become "$@".
    for (const char* kind : {"fdm", "bioextruder", "kavon"}) {
        SCOPED_TRACE(kind);
        // A name that already has an extension is kept as it is: the message and the folder
        // listing below expect "job.fdm", with no ".sml" added.
        const auto out = dir.file(std::string("job.") + kind);
        // The earlier job that must survive. The limit of 16 blocks is 8192 bytes, so the new job
        // breaks off after its start, and a program that wrote straight into this file would have
        // destroyed the old text by then.
        test::writeFile(out, "the previous job\r\n");
        // 16 blocks of 512 bytes: far less than any job of the bracket.
        const ProgramRun run =
            runProgram("/bin/sh",
                       {"-c", "ulimit -f 16 && exec \"$0\" \"$@\"", test::cliProgram().string(),
                        "export", model.string(), "-o", out.string(), "--process", kind},
                       {"VEK_LANGUAGE=en"}, std::chrono::seconds(300));
        // By default the system ends a process that exceeds its file size limit with a signal. An
        // exit status of 1 with the text "File too large" requires that the program gets the
        // failed write back as an error and reports it.
        EXPECT_EQ(run.exitStatus, 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Problem in writing the file."), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(out.string() + ": File too large"), std::string::npos) << run.err;
        EXPECT_EQ(test::readFile(out), "the previous job\r\n");
    }
    // The listing holds the old jobs and the model and nothing else, so the part of the new job
    // already written must be gone as well.
    EXPECT_EQ(folderNames(dir.path()),
              (std::vector<std::string>{"bracket.stl", "job.bioextruder", "job.fdm", "job.kavon"}));
}

TEST(ExportCommand, APartThinnerThanALayerIsSaidAndNoKindExportsIt) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    const std::string thinner = "The part (30 mm high) is thinner than one layer (1000000 mm)";
    // The list includes sls-winmark, which writes no file even for a good part. The missing layers
    // must be reported for it too.
    for (const char* kind : {"fdm", "bioextruder", "kavon", "sls-hpgl", "sls-winmark"}) {
        SCOPED_TRACE(kind);
        const auto out = dir.file("job");
        const ProgramRun run = englishCli({"export", model.string(), "-o", out.string(),
                                           "--process", kind, "--thickness", "1e6"});
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(thinner), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Error: nothing to export: the part has no layers\n"),
                  std::string::npos)
            << run.err;
    }
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"bracket.stl"});
    // For the layers command a part without layers is a valid result: the same warning appears on
    // stderr, but the status stays 0, where export gives 1.
    for (const std::vector<std::string>& verb :
         {std::vector<std::string>{"layers"}, {"layers", "--fill"}}) {
        std::vector<std::string> args = verb;
        args.insert(args.end(), {model.string(), "--thickness", "1e6"});
        const ProgramRun run = englishCli(args);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_NE(run.err.find(thinner), std::string::npos) << run.err;
    }
}

TEST(ExportCommand, AnOpenContourKeepsStatusZeroAndIsCountedOnce) {
    test::TempDir dir;
    // A box of 4 x 4 x 2 mm whose wall misses one triangle above 1 mm.
    std::string stl = "solid open\n";
    // Appends one triangle to stl, which is captured by reference, so the calls below build up the
    // text in order.
    auto facet = [&stl](std::initializer_list<const char*> vertices) {
        stl += "facet normal 0 0 0\nouter loop\n";
        for (const char* v : vertices)
            stl += std::string("vertex ") + v + "\n";
        stl += "endloop\nendfacet\n";
    };
    facet({"0 0 0", "4 4 0", "4 0 0"});
    facet({"0 0 0", "0 4 0", "4 4 0"});
    facet({"0 0 2", "4 0 2", "4 4 2"});
    facet({"0 0 2", "4 4 2", "0 4 2"});
    facet({"0 0 0", "4 0 0", "4 0 1"}); // the front wall, lower band only
    facet({"0 0 0", "4 0 1", "0 0 1"});
    // Above 1 mm the front wall has this triangle alone. A cut at z = 1.5 finds wall from x = 0 to
    // 2 and a gap from 2 to 4, so the contour there cannot close. Below 1 mm the two triangles
    // before it fill the wall.
    facet({"0 0 1", "4 0 2", "0 0 2"}); // the upper band misses its other half
    facet({"4 0 0", "4 4 0", "4 4 2"});
    facet({"4 0 0", "4 4 2", "4 0 2"});
    facet({"4 4 0", "0 4 0", "0 4 2"});
    facet({"4 4 0", "0 4 2", "4 4 2"});
    facet({"0 4 0", "0 0 0", "0 0 2"});
    facet({"0 4 0", "0 0 2", "0 4 2"});
    stl += "endsolid open\n";
    const auto model = dir.file("open.stl");
    test::writeFile(model, stl);
    const auto out = dir.file("open.kvn");
    const ProgramRun run = englishCli(
        {"export", model.string(), "-o", out.string(), "--process", "kavon", "--shrink", "1,1,1"});
    // An open contour is a warning and does not stop the export: the file is written and the
    // status is 0.
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_NE(run.err.find("Contours were found open!"), std::string::npos) << run.err;
    const std::string summary = "vek-cli export: Warning: Open contours in 4 layer(s).\n";
    const std::size_t at = run.err.find(summary);
    ASSERT_NE(at, std::string::npos) << run.err;
    // The search returns the first match, and that match must end exactly where stderr ends. A
    // second copy, or any text after the summary, would make the stream longer than this sum.
    EXPECT_EQ(at + summary.size(), run.err.size()); // the last word, said once
}

// What the FDM job of a real model must satisfy: every coordinate within the placed
// part's box plus the raft margin (1.27 mm) and the 2 mm exit moves, deposition opened and
// closed in every block, one layer comment per planned layer and one block per path.
TEST(ExportCommand, FdmJobsOfRealModelsAreWellFormed) {
    if (!test::haveModels()) GTEST_SKIP() << "no models";
    test::TempDir dir;
    for (const char* name : {"sphere_binary.stl", "projection.stl", "box.STL", "rear_case.stl"}) {
        SCOPED_TRACE(name);
        const auto model = test::modelPath(name).string();
        const ProgramRun info = englishCli({"info", model});
        ASSERT_EQ(info.exitStatus, 0);
        float sx = 0, sy = 0, sz = 0;
        // Reads the placed size in millimetres from the info output. If there is no "size: " text,
        // substr throws and the test fails here.
        std::sscanf(info.out.substr(info.out.find("size: ")).c_str(), "size: %f %f %f", &sx, &sy,
                    &sz);
        // The table is made with the same optimisation as the export below, so that both plan the
        // same layers and paths.
        const ProgramRun table = englishCli({"layers", model, "--fill", "--optimisation", "full"});
        ASSERT_EQ(table.exitStatus, 0) << table.err;
        int layers = 0, paths = 0;
        {
            std::istringstream in(table.out);
            std::string line;
            // Drops the line of column titles, which would not parse as numbers.
            std::getline(in, line);
            for (; std::getline(in, line);) {
                int n, contours, open, passes, rasters;
                float z, area, length;
                ASSERT_EQ(std::sscanf(line.c_str(), "%d %f %d %d %f %d %d %f", &n, &z, &contours,
                                      &open, &area, &passes, &rasters, &length),
                          8);
                ++layers;
                // A layer of 2 passes and 40 rasters must give 42 deposition blocks in the job.
                paths += passes + rasters;
            }
        }
        const auto out = dir.file(std::string(name) + ".sml");
        const ProgramRun run =
            englishCli({"export", model, "-o", out.string(), "--optimisation", "full"});
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const std::string sml = test::readFile(out);
        // The support layers number five whatever the model, so they are counted apart from the
        // layers of the part.
        EXPECT_EQ(countLines(sml, "#Camada de suporte"), 5);
        EXPECT_EQ(countLines(sml, "#Camada da peca"), layers);
        EXPECT_EQ(countLines(sml, "#Deposicao de contorno") +
                      countLines(sml, "#Deposicao de raster"),
                  paths);
        // Compares totals only: as many lines that open deposition as lines that close it.
        EXPECT_EQ(countLines(sml, "AS1;VM4;BC;"), countLines(sml, "EC;"));
        // The three terms add up to 3.28 mm, the last being a tolerance for rounding. Coordinates
        // are counted in steps of 0.0254 mm, so the lower bound is about -129. A part 20 mm wide
        // may reach (20.14 + 3.28) / 0.0254, which is about 922.
        const float margin = 1.27f + 2.0f + 0.01f;
        const float maxX = (sx * 1.007f + margin) / 0.0254f,
                    maxY = (sy * 1.007f + margin) / 0.0254f;
        const float min = -margin / 0.0254f;
        std::istringstream in(sml);
        int checked = 0;
        for (std::string line; std::getline(in, line);) {
            int x, y;
            // Lines that start with "MA" but do not carry two integers are passed over and are not
            // counted as checked.
            if (line.rfind("MA", 0) != 0 || std::sscanf(line.c_str(), "MA%d,%d", &x, &y) != 2)
                continue;
            if (x == 1799 && y == 500) continue; // the header's fixed move
            ASSERT_TRUE(x >= min && x <= maxX && y >= min && y <= maxY) << line;
            ++checked;
        }
        // Without this count the loop would pass even if no move had been recognised.
        EXPECT_GT(checked, 100);
    }
}

TEST(LayersFill, AddsThePassRasterAndLengthColumns) {
    test::TempDir dir;
    const auto model = sampleModel(dir);
    // A raster width of 0.4 mm and a gap of 0.1 mm put the roads 0.5 mm apart, the factor used in
    // the area checks below.
    const ProgramRun run = englishCli({"layers", model.string(), "--fill", "--raster-width", "0.4",
                                       "--gap", "0.1", "--angle", "30", "--contour-width", "0.5"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::istringstream in(run.out);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "layer\tz\tcontours\topen\tarea\tpasses\trasters\traster_length");
    int rows = 0;
    for (std::string line; std::getline(in, line); ++rows) {
        int n, contours, open, passes, rasters;
        float z, area, length;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %f %d %d %f %d %d %f", &n, &z, &contours, &open,
                              &area, &passes, &rasters, &length),
                  8)
            << line;
        EXPECT_GE(passes, 1) << line;
        EXPECT_GE(rasters, 1) << line;
        // Roads 0.5 mm apart cover the region: length × spacing is near its area, which is
        // smaller than the slice area.
        EXPECT_GT(length * 0.5f, 0.5f * area) << line;
        // For a slice of 100 square millimetres the two bounds admit a raster length between 100
        // and 200 mm.
        EXPECT_LT(length * 0.5f, area) << line;
    }
    // The bracket is 30 mm high, so 118 rows mean layers of about a quarter of a millimetre. A
    // change of the default thickness or of the sample model changes this number.
    EXPECT_EQ(rows, 118);

    const ProgramRun noContour = englishCli({"layers", model.string(), "--fill", "--no-contour"});
    ASSERT_EQ(noContour.exitStatus, 0);
    EXPECT_NE(noContour.out.find("\t0\t"), std::string::npos);
}

} // namespace
} // namespace vek
